/*
 * Reads and replaces small files whole, and makes the random text used for ids. A write fills a
 * temporary file beside the target, flushes it and renames it over the target, in that order.
 */
#include "engine/platform/DataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::string> DataFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file sets the fail bit on out, not on in, so it yields an empty string and not
    // nullopt.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

bool DataFile::WriteAtomically(const std::string& path, std::string_view content) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not write '" + path + "': " + std::strerror(errno));
        return false;
    }
    const char* p = content.data();
    size_t left = content.size();
    bool ok = true;
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop advances by n; EINTR means nothing
        // was written and the call is repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The flush must come before the rename, or a crash could leave the final name on incomplete
    // data.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Saved here because close and unlink may overwrite errno before it is logged.
    int err = errno;
    ::close(fd);
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("Could not write '" + path + "': " + std::strerror(err));
    }
    return ok;
}

std::string DataFile::RandomHex(size_t bytes) {
    static const char* digits = "0123456789abcdef";
    std::random_device device;
    std::string out;
    out.reserve(bytes * 2);
    for (size_t i = 0; i < bytes; ++i) {
        unsigned v = device() & 0xffu;
        // High digit first: 0xa7 gives 'a', then '7'.
        out.push_back(digits[v >> 4]);
        out.push_back(digits[v & 0xfu]);
    }
    return out;
}

std::string DataFile::RandomUuid() {
    std::string hex = RandomHex(16);
    hex[12] = '4';                                  // version 4
    // Two random bits pick one of four digits, all with the top bits 10.
    hex[16] = "89ab"[std::random_device()() & 3u];  // RFC 4122 variant
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20, 12);
}

std::string_view DataFile::Trim(std::string_view text) {
    const char* space = " \t\r\n\f\v";
    size_t begin = text.find_first_not_of(space);
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(space);
    // The result is a view into the caller's text. For " ab\n" begin is 1 and end is 2, so the
    // length is 2.
    return text.substr(begin, end - begin + 1);
}

}  // namespace engine
