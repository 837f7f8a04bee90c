/*
 * Gathers hardware facts from /proc, /sys, uname and sysconf, and manages the stored device id.
 * The first getter that needs a fact gathers them all into one static object, and the getters then
 * read from it, so later hardware changes are not seen. Most facts have a chain of sources, tried
 * from the most specific to the most general. The device id takes its own path: the world's cache,
 * then the file, then a new random value that is written back.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFile.h"

namespace engine {
namespace {

// The id read in this world, so repeated calls do not touch the disk.
struct DeviceIdCache : Service {
    // Kept with the id so that a change of data folder within one world misses the cache and reads
    // the other folder's file.
    std::string path;
    std::string id;
};

struct Facts {
    std::string model, os, cpuType;
    int memoryMb = 0, cpuCount = 1, cpuMhz = 0;
};

std::string ReadTrimmed(const std::string& path) {
    auto text = DataFile::Read(path);
    if (!text) return {};
    // Device-tree strings end with a NUL.
    std::string s = *text;
    // Cut at the NUL before trimming, because Trim does not count NUL as white space and would
    // leave it in the text.
    if (auto nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
    return std::string(DataFile::Trim(s));
}

// "key : value" lines of /proc files.
template <class F>
void ForEachField(std::string_view text, F&& f) {
    // Splits each line at its first colon, so later colons stay in the value, and skips lines
    // without one. "cpu MHz : 2400.000" gives "cpu MHz" and "2400.000". Both views point into
    // text, so the callback must copy what it keeps.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline ends at the end of the text; start then moves past it and
        // the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            f(DataFile::Trim(line.substr(0, colon)), DataFile::Trim(line.substr(colon + 1)));
        start = end + 1;
    }
}

std::string OsReleaseName() {
    // The second file is tried when the first cannot be read or has no PRETTY_NAME line.
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        auto text = DataFile::Read(file);
        if (!text) continue;
        size_t start = 0;
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            std::string_view line(text->data() + start, end - start);
            if (line.substr(0, 12) == "PRETTY_NAME=") {
                std::string value(DataFile::Trim(line.substr(12)));
                // Quotes are removed only as a matching pair; the size test keeps a lone quote
                // from counting as both ends.
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                    value.back() == value.front())
                    value = value.substr(1, value.size() - 2);
                std::string out;
                for (size_t i = 0; i < value.size(); ++i) {
                    // Drops a backslash and keeps the character after it, so a\$b becomes a$b. A
                    // backslash at the very end has nothing to escape and is kept.
                    if (value[i] == '\\' && i + 1 < value.size()) ++i;
                    out.push_back(value[i]);
                }
                return out;
            }
            start = end + 1;
        }
    }
    return {};
}

Facts Gather() {
    Facts f;
    utsname u{};
    bool haveUname = ::uname(&u) == 0;
    std::string machine = haveUname ? u.machine : "";

    auto cpuText = DataFile::Read("/proc/cpuinfo").value_or("");
    SystemInfo::CpuInfo cpu = SystemInfo::ParseCpuInfo(cpuText);
    std::string boardModel;
    // A second pass over the same text, because ParseCpuInfo does not return the board's "Model"
    // field. Keys are compared by case, so the "model" line of x86 does not match.
    ForEachField(cpuText, [&](std::string_view key, std::string_view value) {
        if (key == "Model" && boardModel.empty()) boardModel = value;
    });

    std::string vendor = ReadTrimmed("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadTrimmed("/sys/devices/virtual/dmi/id/product_name");
    // The vendor goes in front unless the product already starts with it: vendor "Foo" with
    // product "Foo 12" stays "Foo 12", while product "Book" becomes "Foo Book".
    if (!product.empty())
        f.model = vendor.empty() || product.rfind(vendor, 0) == 0 ? product : vendor + " " + product;
    if (f.model.empty()) f.model = ReadTrimmed("/sys/firmware/devicetree/base/model");
    if (f.model.empty()) f.model = boardModel;
    if (f.model.empty()) f.model = machine.empty() ? "Unknown" : machine;

    std::string kernel = haveUname ? std::string(u.sysname) + " " + u.release + " " + u.machine : "Linux";
    std::string distro = OsReleaseName();
    f.os = distro.empty() ? kernel : distro + ", " + kernel;

    f.memoryMb = SystemInfo::ParseMemInfoMegabytes(DataFile::Read("/proc/meminfo").value_or(""));
    if (f.memoryMb == 0) {
        long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
        // Multiplied as long long, since the byte count can exceed a 32-bit long. 4194304 pages of
        // 4096 bytes give 16384 MB.
        if (pages > 0 && size > 0)
            f.memoryMb = static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
    }

    long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf answers -1 on failure, so the count is never below 1.
    f.cpuCount = online > 0 ? static_cast<int>(online) : 1;

    std::string maxKhz = ReadTrimmed("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long khz = maxKhz.empty() ? 0 : std::strtol(maxKhz.c_str(), nullptr, 10);
    // Adding 500 rounds kHz to the nearest MHz: 3599500 gives 3600. Without a rated maximum the
    // highest clock from cpuinfo is used.
    f.cpuMhz = khz > 0 ? static_cast<int>((khz + 500) / 1000) : cpu.mhz;

    f.cpuType = !cpu.model.empty() ? cpu.model : (machine.empty() ? "Unknown" : machine);
    return f;
}

const Facts& facts() {
    // Initialisation of a local static runs once, even when several threads make the first call
    // together.
    static const Facts f = Gather();
    return f;
}

}  // namespace

SystemInfo::CpuInfo SystemInfo::ParseCpuInfo(std::string_view text) {
    CpuInfo info;
    std::string hardware, processor;
    double best = 0;
    ForEachField(text, [&](std::string_view key, std::string_view value) {
        if (key == "model name" && info.model.empty()) {
            info.model = value;
        } else if (key == "Hardware" && hardware.empty()) {
            hardware = value;
        } else if (key == "Processor" && processor.empty()) {
            processor = value;
        } else if (key == "cpu MHz" || key == "clock") {
            // "clock" (POWER) carries a unit: "1800.000000MHz".
            double mhz = 0;
            // Cores can list different clocks, so the highest wins: 800 and 2400 give 2400. Values
            // that do not parse or are not finite are passed over, which keeps lround below within
            // its domain.
            if (ParseNumber(value, mhz, true) && std::isfinite(mhz) && mhz > best) best = mhz;
        }
    });
    // Chosen after the scan, so "model name" wins wherever it stands in the text, then
    // "Processor", then "Hardware".
    if (info.model.empty()) info.model = !processor.empty() ? processor : hardware;
    info.mhz = static_cast<int>(std::lround(best));
    return info;
}

int SystemInfo::ParseMemInfoMegabytes(std::string_view text) {
    int mb = 0;
    ForEachField(text, [&](std::string_view key, std::string_view value) {
        if (key != "MemTotal" || mb != 0) return;
        // The copy gives strtoll the terminating NUL that a view lacks, and parsing stops at the
        // unit. "16384000 kB" gives 16384000 / 1024 = 16000 MB.
        long long kb = std::strtoll(std::string(value).c_str(), nullptr, 10);
        if (kb > 0) mb = static_cast<int>(kb / 1024);
    });
    return mb;
}

bool SystemInfo::IsDeviceId(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string SystemInfo::deviceUniqueIdentifier() {
    // Resolved even when the cache will answer, because the path is the cache's key. The call also
    // tries to create the folder that the write below needs.
    std::string path = Application::dataPath() + "/" + kDeviceIdFile;
    // Without a world there is no cache, and each call goes to the file.
    DeviceIdCache* cache = World::Exists() ? &World::Current().GetService<DeviceIdCache>() : nullptr;
    if (cache && cache->path == path && !cache->id.empty()) return cache->id;

    std::string id;
    if (auto text = DataFile::Read(path)) {
        std::string_view stored = DataFile::Trim(*text);
        if (IsDeviceId(stored))
            id = stored;
        else
            Log::Warning("SystemInfo: the device id file '" + path + "' is unreadable; a new id is made");
    }
    // Reached for both a missing file and a rejected one. 16 random bytes make the 32 digits that
    // IsDeviceId accepts on the next read. If the write fails, DataFile logs it and the id is
    // still returned; within a world it is also cached, so later calls there agree.
    if (id.empty()) {
        id = DataFile::RandomHex(16);
        DataFile::WriteAtomically(path, id + "\n");
    }
    if (cache) {
        cache->path = path;
        cache->id = id;
    }
    return id;
}

const std::string& SystemInfo::deviceModel() {
    return facts().model;
}
const std::string& SystemInfo::operatingSystem() {
    return facts().os;
}
int SystemInfo::systemMemorySize() {
    return facts().memoryMb;
}
int SystemInfo::processorCount() {
    return facts().cpuCount;
}
int SystemInfo::processorFrequency() {
    return facts().cpuMhz;
}
const std::string& SystemInfo::processorType() {
    return facts().cpuType;
}

}  // namespace engine
