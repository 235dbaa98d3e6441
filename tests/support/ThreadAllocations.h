#pragma once

// Counts the allocations and frees (operator new and delete) one thread makes while a
// ThreadAllocations object lives on it: a test of work kept off the UI thread counts what
// the UI thread allocates and frees for a list of thousands of records, which must not grow
// with the list. It replaces the program's global operator new and delete, so it is included
// by exactly one source file of a test program.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace threadallocations {
struct Counts {
    long news = 0;
    long deletes = 0;
};
inline thread_local Counts* counting = nullptr;  // the counts of this thread while watched
}  // namespace threadallocations

// The allocations and frees of the thread that makes it, until it goes.
class ThreadAllocations {
public:
    ThreadAllocations() { threadallocations::counting = &counts_; }
    ~ThreadAllocations() { threadallocations::counting = nullptr; }
    ThreadAllocations(const ThreadAllocations&) = delete;
    ThreadAllocations& operator=(const ThreadAllocations&) = delete;

    long news() const { return counts_.news; }
    long deletes() const { return counts_.deletes; }

private:
    threadallocations::Counts counts_;
};

void* operator new(std::size_t size)
{
    if (threadallocations::Counts* c = threadallocations::counting)
        ++c->news;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too: every form the program's frees meet must come from the same malloc
// (the address sanitizer reports an allocation of its own new freed here as a mismatch).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (threadallocations::Counts* c = threadallocations::counting)
        ++c->news;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept
{
    if (!p)
        return;
    if (threadallocations::Counts* c = threadallocations::counting)
        ++c->deletes;
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }
