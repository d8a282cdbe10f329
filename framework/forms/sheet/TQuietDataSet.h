#pragma once
#include "platform/db/DataSet.h"

namespace orvia {

// A dataset's controls kept quiet while rows are written out or in, and,
// when asked, its record kept: both come back when this goes away.
class TQuietDataSet {
public:
    TQuietDataSet(TDataSet& ds, bool keepRecord) : m_ds(ds)
    {
        m_ds.DisableControls();
        if (keepRecord && m_ds.Active() && !m_ds.IsEmpty())
            m_mark = m_ds.GetBookmark();
    }
    ~TQuietDataSet()
    {
        if (m_mark)
            m_ds.GotoBookmark(m_mark);
        m_ds.EnableControls();
    }
    TQuietDataSet(const TQuietDataSet&) = delete;
    TQuietDataSet& operator=(const TQuietDataSet&) = delete;

private:
    TDataSet& m_ds;
    TBookmark m_mark;
};

} // namespace orvia
