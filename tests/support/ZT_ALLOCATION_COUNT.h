#pragma once
// Counts every allocation of the program, to show that drawing a frame makes none, keeps the
// largest one while watched, to show that a damaged length takes no memory, and follows the heap
// in use and its peak, to show what reading a file costs.
// Include it in exactly one source file of a program: it replaces the global operator new and
// delete, every form of them, so that no pair mixes ours with the library's or a sanitizer's.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include <malloc.h>

inline std::atomic<uint64_t>& fAllocationCount()
{
    static std::atomic<uint64_t> count{0};
    return count;
}
inline std::atomic<bool>& fAllocationWatch()
{
    static std::atomic<bool> watch{false};
    return watch;
}
inline std::atomic<size_t>& fLargestAllocation()
{
    static std::atomic<size_t> largest{0};
    return largest;
}

// Bytes of heap in use through new, and the most there were since fPeakBytes was last set.
inline std::atomic<int64_t>& fLiveBytes()
{
    static std::atomic<int64_t> live{0};
    return live;
}
inline std::atomic<int64_t>& fPeakBytes()
{
    static std::atomic<int64_t> peak{0};
    return peak;
}

// The process's peak resident memory since fResetPeakResident, in bytes: what a library takes
// with malloc (a decoder, OpenAL's copy of a sound) counts too. 0 when the system does not say.
inline void fResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
inline int64_t fPeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:")
        {
            int64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    return 0;
}

inline void* fCountedAllocate(size_t size) noexcept
{
    fAllocationCount().fetch_add(1, std::memory_order_relaxed);
    if (fAllocationWatch() && size > fLargestAllocation())
        fLargestAllocation() = size;
    void* p = std::malloc(size ? size : 1);
    if (p)
    {
        const int64_t live = fLiveBytes() += int64_t(malloc_usable_size(p));
        int64_t peak = fPeakBytes().load();
        while (live > peak && !fPeakBytes().compare_exchange_weak(peak, live))
        {
        }
    }
    return p;
}

inline void fCountedFree(void* p) noexcept
{
    if (!p)
        return;
    fLiveBytes() -= int64_t(malloc_usable_size(p));
    std::free(p);
}

// GCC cannot see that this new and delete are a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size)
{
    if (void* p = fCountedAllocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    if (void* p = fCountedAllocate(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return fCountedAllocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return fCountedAllocate(size); }
void operator delete(void* p) noexcept { fCountedFree(p); }
void operator delete[](void* p) noexcept { fCountedFree(p); }
void operator delete(void* p, size_t) noexcept { fCountedFree(p); }
void operator delete[](void* p, size_t) noexcept { fCountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { fCountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { fCountedFree(p); }
#pragma GCC diagnostic pop
