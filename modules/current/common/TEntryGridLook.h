#pragma once
// How a list of current-account entries looks and links: the bill number is
// a link that opens its bill, the verification number (where the list says
// so) one that opens its group in the matching window, a hung entry's mark
// is red and, with the verification sort on, consecutive groups are shaded
// in turn.

#include <QColor>
#include <QHash>
#include <QString>
#include <functional>

namespace orvia {
class TDataSet;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::current {

class TEntryGridLook {
public:
    // The grid shows the rows; both outlive the look.
    TEntryGridLook(TDBGrid& grid, TDataSet& rows, bool verificationLinks);
    ~TEntryGridLook();
    TEntryGridLook(const TEntryGridLook&) = delete;
    TEntryGridLook& operator=(const TEntryGridLook&) = delete;

    // The rows' groups in the order they come (after each read or sort).
    void CollectGroups();
    // On with the verification sort.
    bool Banded = false;
    // The background of the row: the shade of every other group while banded; invalid otherwise.
    QColor RowColour(int row);

    // Open the bill (kind, number) and the group; empty: their own forms.
    std::function<void(const QString&, const QString&)> openBill;
    std::function<void(const QString&)> openVerification;

private:
    void clicked(const QString& field);

    TDBGrid& m_grid;
    TDataSet& m_rows;
    bool m_verificationLinks;
    QHash<QString, int> m_positions;
};

} // namespace orvia::modules::current
