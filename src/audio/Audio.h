#pragma once

#include <cstdint>

#include "foundation/Api.h"
#include "foundation/Debug.h"

/// Opens and closes the mixer's device. The application does both; a game rarely has to.
class KORVANE_API Audio : public Debug {
public:
    /// Closes the device and opens it anew. `chunkSize` is in sample frames and `format` is one of SDL's `AUDIO_*`.
    static bool Open(int chunkSize, int frequency, uint16_t format, int channels);
    /// Closes the device, however often it was opened.
    static void Close();
    static bool IsOpen();

    /// The device's settings, or 0 while it is closed.
    static int GetFrequency();
    static uint16_t GetFormat();
    static int GetChannels();
};
