/*
 * Measures whether a DNS lookup that gets no answer can hold up a frame or the shutdown of the
 * world. The work runs in a forked child, which moves into its own namespaces, points name
 * resolution at a mute socket, and then times frames and the quit. Its findings return through a
 * pipe as one line of text, because test assertions made in the child would not reach the parent.
 * The parent parses that line and either skips, fails or checks the timings.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/net/NetManager.h"
#include "engine/net/WebRequest.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::NetManager;
using engine::WebRequest;
using Clock = std::chrono::steady_clock;

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
}

// Call it straight after the failing call, before anything else can overwrite errno.
std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// In a child process: private user, mount and network namespaces in which /etc/resolv.conf names only
// 127.0.0.1, where a UDP socket takes every query and never answers. Returns that socket, or -1 with why.
int MakeSilentResolver(const std::string& folder, std::string& why) {
    // Read before unshare: until the maps are written, the new namespace reports the overflow ids
    // instead.
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    // A new user namespace is refused to a process with several threads; the fork leaves just one.
    // Asking for all three together makes the mount and network namespaces belong to the new user
    // namespace, which grants the rights used below.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) {
        why = Errno("unshare");
        return -1;
    }
    // The kernel accepts an unprivileged gid_map only after setgroups has been denied.
    WriteText("/proc/self/setgroups", "deny");
    if (!WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        why = "cannot map the user";
        return -1;
    }
    // Stops mount propagation for the whole tree, so the bind below stays within this namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = Errno("mount private");
        return -1;
    }
    std::string conf = folder + "/resolv.conf";
    // One try of 5 seconds outlasts the request's connect timeout of 0.4, so the request gives up
    // while the resolver is still waiting.
    WriteText(conf, "nameserver 127.0.0.1\noptions timeout:5 attempts:1\n");
    if (::mount(conf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) {
        why = Errno("bind /etc/resolv.conf");
        return -1;
    }
    // Loopback starts down in a new network namespace.
    int ctl = ::socket(AF_INET, SOCK_DGRAM, 0);
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    ::ioctl(ctl, SIOCGIFFLAGS, &ifr);
    ifr.ifr_flags |= IFF_UP;
    if (::ioctl(ctl, SIOCSIFFLAGS, &ifr) != 0) {
        why = Errno("loopback up");
        return -1;
    }
    ::close(ctl);
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(53);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        why = Errno("bind port 53");
        return -1;
    }
    return fd;
}

// Drains the socket without blocking and counts datagrams, not lookups: one lookup may send
// several.
int QueriesWaiting(int fd) {
    int n = 0;
    char buf[512];
    while (::recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0)
        ++n;
    return n;
}

class SilentLookup : public testing_support::WorldFixture {
protected:
    static constexpr double kQuitWait = 0.3;

    // The child's findings, one line: "ok <longest frame ms> <quit ms> <lookup queries> <error>" or
    // "skip <why>".
    std::string RunInChild() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return "skip pipe";
        pid_t child = ::fork();
        if (child < 0) return "skip fork";
        if (child == 0) {
            ::close(fds[0]);
            std::string line = Probe();
            [[maybe_unused]] ssize_t w = ::write(fds[1], line.data(), line.size());
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent's write end must be closed by now, or read would never report the end of the
        // data.
        std::string out;
        char buf[256];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
            out.append(buf, static_cast<size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // No text means the child ended before its write. The number is the raw wait status, so
        // exit code 1 shows as 256.
        return out.empty() ? "fail the child died (status " + std::to_string(status) + ")" : out;
    }

    // A lookup that times out, frames for a second after it, then a quit with a lookup still hanging.
    std::string Probe() {
        std::string why;
        int dns = MakeSilentResolver(tempDir().string(), why);
        if (dns < 0) return "skip " + why;
        NetManager& net = NetManager::Of(world());
        net.SetQuitWait(kQuitWait);
        auto lookup = WebRequest::Get("https://analytics.mirafen-silent.test/collect");
        lookup->SetConnectTimeout(0.4f);
        lookup->Send();
        double longest = 0;
        // Only Step is timed; the waiting that paces the loop stays outside the measurement.
        auto frame = [&] {
            auto t0 = Clock::now();
            Step();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            net.WaitForActivity(5);
            if (net.inFlight() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        };
        auto until = Clock::now() + std::chrono::seconds(3);
        while (!lookup->isDone() && Clock::now() < until)
            frame();
        if (!lookup->isDone()) return "fail the lookup never timed out";
        // The resolver's 5 seconds are still running here, so these frames would show any wait for
        // the abandoned lookup.
        until = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < until)
            frame();
        // Counted before the second request, so its queries are not included.
        int queries = QueriesWaiting(dns);

        auto hanging = WebRequest::Get("https://sessions.mirafen-silent.test/collect");
        hanging->Send();
        frame();
        auto t0 = Clock::now();
        world_.reset();
        double quit = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        world_ = std::make_unique<engine::World>();
        std::ostringstream s;
        // The error goes last because it contains spaces; the reader takes the rest of the line.
        s << "ok " << longest << " " << quit << " " << queries << " " << lookup->error();
        return s.str();
    }
};

TEST_F(SilentLookup, NoFrameWaitsForAnUnansweredLookupAndQuitKeepsItsBound) {
    std::istringstream in(RunInChild());
    std::string verdict;
    in >> verdict;
    if (verdict == "skip") {
        std::string why;
        std::getline(in, why);
        GTEST_SKIP() << "no private resolver can be made here:" << why;
    }
    ASSERT_EQ(verdict, "ok") << in.str();
    double longest = 0, quit = 0;
    int queries = 0;
    std::string error;
    in >> longest >> quit >> queries;
    std::getline(in, error);
    if (queries == 0) GTEST_SKIP() << "lookups here do not go through resolv.conf";
    std::printf("longest frame %.2f ms, quit %.1f ms, %d lookup queries unanswered\n", longest, quit,
                queries);
    EXPECT_NE(error.find("timed out"), std::string::npos) << error;
    EXPECT_LT(longest, 50.0) << "the longest frame, in ms";
    EXPECT_LT(quit, (kQuitWait + NetManager::kThreadStopWait) * 1000 + 200) << "the quit, in ms";
}

}  // namespace
