#include "counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

// Every operator new and delete of the program goes through here, so that the
// benchmark can tell the bytes a step holds and the most it held at once.
// malloc_usable_size() gives the size back on delete without a header of our own.
// Counting is on only while a step is measured, so that its atomics do not
// weigh on the timed runs.

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<bool> g_counting{false};

void *counted(void *pointer)
{
    if (!pointer)
        throw std::bad_alloc();
    if (!g_counting.load(std::memory_order_relaxed))
        return pointer;
    const std::size_t live =
        g_live.fetch_add(malloc_usable_size(pointer), std::memory_order_relaxed) +
        malloc_usable_size(pointer);
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return pointer;
}

void release(void *pointer) noexcept
{
    if (!pointer)
        return;
    if (g_counting.load(std::memory_order_relaxed))
        g_live.fetch_sub(malloc_usable_size(pointer), std::memory_order_relaxed);
    std::free(pointer);
}

void *alignedAllocation(std::size_t size, std::align_val_t alignment)
{
    const auto align = static_cast<std::size_t>(alignment);
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

} // namespace

namespace heap {

std::size_t liveBytes()
{
    return g_live.load(std::memory_order_relaxed);
}

std::size_t peakBytes()
{
    return g_peak.load(std::memory_order_relaxed);
}

void setCounting(bool counting)
{
    g_counting.store(counting, std::memory_order_relaxed);
}

void resetPeak()
{
    g_peak.store(g_live.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

} // namespace heap

void *operator new(std::size_t size)
{
    return counted(std::malloc(size ? size : 1));
}

void *operator new[](std::size_t size)
{
    return counted(std::malloc(size ? size : 1));
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    void *pointer = std::malloc(size ? size : 1);
    return pointer ? counted(pointer) : nullptr;
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    void *pointer = std::malloc(size ? size : 1);
    return pointer ? counted(pointer) : nullptr;
}

void *operator new(std::size_t size, std::align_val_t alignment)
{
    return counted(alignedAllocation(size, alignment));
}

void *operator new[](std::size_t size, std::align_val_t alignment)
{
    return counted(alignedAllocation(size, alignment));
}

void operator delete(void *pointer) noexcept
{
    release(pointer);
}

void operator delete[](void *pointer) noexcept
{
    release(pointer);
}

void operator delete(void *pointer, std::size_t) noexcept
{
    release(pointer);
}

void operator delete[](void *pointer, std::size_t) noexcept
{
    release(pointer);
}

void operator delete(void *pointer, std::align_val_t) noexcept
{
    release(pointer);
}

void operator delete[](void *pointer, std::align_val_t) noexcept
{
    release(pointer);
}

void operator delete(void *pointer, std::size_t, std::align_val_t) noexcept
{
    release(pointer);
}

void operator delete[](void *pointer, std::size_t, std::align_val_t) noexcept
{
    release(pointer);
}

void operator delete(void *pointer, const std::nothrow_t &) noexcept
{
    release(pointer);
}

void operator delete[](void *pointer, const std::nothrow_t &) noexcept
{
    release(pointer);
}
