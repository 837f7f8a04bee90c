#pragma once

#include <string>
#include <string_view>

namespace engine {

// What the device is: its per-install id and the hardware facts the session record carries.
// Hardware facts come from /proc, /sys and uname and are read once per process.
class SystemInfo {
public:
    // File of the data folder that keeps the device's id.
    static constexpr const char* kDeviceIdFile = "device-id";

    // A random id made on the first run and kept in the data folder: stable across calls, worlds and
    // launches; a missing or unreadable file gets a new id (logged when the file was there).
    static std::string deviceUniqueIdentifier();
    static const std::string& deviceModel();
    static const std::string& operatingSystem();
    // Megabytes of system memory.
    static int systemMemorySize();
    static int processorCount();
    // Megahertz: the rated maximum when the kernel reports it, else the current clock; 0 when unknown.
    static int processorFrequency();
    static const std::string& processorType();

    struct CpuInfo {
        std::string model;  // empty when none is named
        int mhz = 0;        // highest clock listed, rounded; 0 when none
    };
    // Reads /proc/cpuinfo text (x86 and ARM layouts).
    static CpuInfo ParseCpuInfo(std::string_view text);
    // MemTotal of /proc/meminfo text in megabytes, or 0 when absent.
    static int ParseMemInfoMegabytes(std::string_view text);
    // Whether text is a device id as this class makes them: 32 lower-case hex digits.
    static bool IsDeviceId(std::string_view text);
};

}  // namespace engine
