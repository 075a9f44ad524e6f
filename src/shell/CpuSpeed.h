#pragma once

/// Measures the processor's clock in MHz, over `repetitions` busy waits of `ms` each; 0 when either is 0.
///
/// The two priorities change nothing: a game may not raise its own, and the result does not depend on them.
int GetCPUSpeedMHz(unsigned repetitions, unsigned ms, int threadPriority, unsigned priorityClass);
