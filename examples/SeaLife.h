#pragma once

/// Starts a fish and some rising fizz on the cast that is on the screen, which owns them.
void AddSeaLife();
