#pragma once

// While a long output is written (a PDF of thousands of pages), the memory
// freed after each page is kept for the next one instead of being handed back
// to the system and asked for again page by page; when the last such output
// ends, the allocator goes back to its usual margin and returns what it kept
// a moment later (ReturnFreedMemorySoon).
namespace platform {

class HeapKeptForRun {
public:
    HeapKeptForRun();
    ~HeapKeptForRun();
    HeapKeptForRun(const HeapKeptForRun&) = delete;
    HeapKeptForRun& operator=(const HeapKeptForRun&) = delete;
};

} // namespace platform
