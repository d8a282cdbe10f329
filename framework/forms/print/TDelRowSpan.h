#pragma once
// Row spacing of several elements: the listed elements grouped into rows
// from the top of the page down (an element joins a row when its top is
// within 10 pixels of the row's first top), and the rows moved apart or
// together by 2 pixels a row. Tables and switchable areas are not spaced.
// Nothing here is recorded in the panel's history.

#include <vector>

namespace orvia::print {
class TElement;
}

namespace orvia {

class TDelRowSpan {
public:
    // The rows of the elements; none unless two or more are given and none is
    // a table or a switchable area.
    void GroupRows(const std::vector<print::TElement*>& listed);
    bool HasRows() const { return m_rows.size() >= 2; }
    // Two rows or more, each row's first top at least 14 pixels below the previous one's.
    bool CanDecreaseRowSpacing() const;
    // Row i moves down (up) by i times 2 pixels.
    void IncreaseRowSpacing();
    void DecreaseRowSpacing();
    void ClearRows() { m_rows.clear(); }
    const std::vector<std::vector<print::TElement*>>& Rows() const { return m_rows; }

private:
    void moveRows(int direction);
    std::vector<std::vector<print::TElement*>> m_rows;
};

} // namespace orvia
