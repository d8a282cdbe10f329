/*
 * Keeps one process-wide presenter behind a mutex and asks it for the answer to each notice.
 */
#include "framework/data/checks/CheckNotice.h"

#include <mutex>

namespace orvia::checks {

namespace {
std::mutex g_lock;
NoticeFn g_presenter;
} // namespace

void SetNoticePresenter(NoticeFn presenter)
{
    std::lock_guard lock(g_lock);
    g_presenter = std::move(presenter);
}

int ShowNotice(const QString& text, const QString& caption, unsigned flags)
{
    // Copied out so the lock is free during the call: a presenter that raises another notice would
    // otherwise deadlock.
    NoticeFn presenter;
    {
        std::lock_guard lock(g_lock);
        presenter = g_presenter;
    }
    if (presenter) return presenter(text, caption, flags);
    switch (flags & 0xF) {
    case MbOkCancel: return IdCancel;
    case MbYesNo: return IdNo;
    default: return IdOk;
    }
}

} // namespace orvia::checks
