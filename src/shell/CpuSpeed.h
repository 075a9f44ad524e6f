#pragma once

/// Measures the processor's clock in MHz: the time-stamp ticks of `repetitions` busy waits of `ms` each, less the
/// cost of the wait's own set-up, per microsecond waited. 0 when either count is 0.
///
/// The two priorities change nothing: a game may not raise its own, and the result does not depend on them.
int GetCPUSpeedMHz(unsigned repetitions, unsigned ms, int threadPriority, unsigned priorityClass);
