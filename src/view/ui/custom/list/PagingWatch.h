#pragma once

#include <QtGlobal>

class QObject;

// The end-of-list watch of a paged list (the lazy list, the grouped grid). The host arms it
// once a page has been shown; when the user then scrolls to the very end, the watch disarms,
// advances its offset by one page and raises LazyLoadingEvent::LOAD on the list.
class PagingWatch {
public:
    static constexpr int DEFAULT_PAGE_SIZE = 20;

    // true arms the watch (once, however often it is armed), false disarms it.
    void setArmed(bool armed) { armed_ = armed; }
    bool armed() const { return armed_; }

    void setPageSize(int records) { pageSize_ = qMax(1, records); }
    int pageSize() const { return pageSize_; }

    // The offset of the last LOAD (0 before the first).
    int offset() const { return offset_; }
    // A first page is asked for again: the next LOAD asks for the page after it.
    void reset() { offset_ = 0; }
    // The page of the last LOAD did not arrive: the next LOAD asks for it again.
    void failed() { offset_ = qMax(0, offset_ - pageSize_); }

    // The list scrolled to `value` of a range ending at `end`: raises LOAD on `list` when
    // armed and at the end of content that scrolls (content that fits has no end to reach).
    void check(QObject* list, int value, int end);

private:
    bool armed_ = false;
    int offset_ = 0;
    int pageSize_ = DEFAULT_PAGE_SIZE;
};
