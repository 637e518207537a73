#pragma once
// A named pipe in a file's place, for showing that a reader does not wait on it: should the
// reader still be waiting when the time is up, the pipe is opened from the other end so that
// the reader goes on and the test can fail cleanly.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace ZT_TEST
{
class ZT_PIPE
{
public:
    explicit ZT_PIPE(std::string at) : path(std::move(at))
    {
        std::remove(path.c_str());
        made = mkfifo(path.c_str(), 0600) == 0;
    }
    ~ZT_PIPE() { std::remove(path.c_str()); }
    ZT_PIPE(const ZT_PIPE&) = delete;
    ZT_PIPE& operator=(const ZT_PIPE&) = delete;

    // True when the work ended within the time without anyone at the pipe's other end. The
    // work runs on the calling thread (it may need the thread's OpenGL context); a watchdog
    // opens the pipe's ends should the time run out first.
    bool fEndsWithin(const std::function<void()>& work, double seconds) const
    {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
        bool fired = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> hold(lock);
            if (ended.wait_for(hold, std::chrono::duration<double>(seconds), [&] { return done; }))
                return;
            fired = true;
            // Writer and reader both, so that an open for either is answered; closing then
            // ends what the reader reads. Again and again, for a reader that opens it anew.
            while (!ended.wait_for(hold, std::chrono::milliseconds(50), [&] { return done; }))
                for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK})
                {
                    const int fd = open(path.c_str(), flags);
                    if (fd >= 0)
                        close(fd);
                }
        });
        work();
        {
            std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        ended.notify_all();
        watchdog.join();
        return !fired;
    }

    const std::string path;
    bool made = false;
};
}
