#pragma once
// "往来核销": the entries about to be matched, for the user to confirm. It
// lists the members of an existing group together with the entries ticked
// elsewhere, all ticked; "确定" makes the ticked ones one group (the group of
// the first ticked member, else a new one), releases the members left out
// and settles the open amounts, in one call the server runs whole. With
// nothing ticked an existing group is dissolved; with no group either the
// server refuses.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QStringList>
#include <memory>

class QLabel;

namespace orvia {
class TDBGrid;
class TGridSelect;
} // namespace orvia

namespace orvia::modules::current {

class TTCC010_ExForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCC010_ExForm(QWidget* parent = nullptr);
    ~TTCC010_ExForm() override;

    // The members of the group (none: no group) and the entries of those numbers (CANo).
    void OpenEntries(const QString& moneyVerifyNo, const QStringList& caNos);
    // Matches the ticked entries; the error of a refusal is raised.
    void SaveVerification();
    void TickEntry(const QString& caNo, bool on);
    QStringList TickedEntries() const;
    // The group the last save made or rebuilt; empty when it was dissolved.
    QString SavedGroup() const { return m_saved; }

    TADODataSet TCC010DataSet;
    TDBGrid* grid = nullptr;
    QLabel* LabelSums = nullptr;
    QPushButton* btnPost = nullptr;

private:
    void showSums();

    std::unique_ptr<TGridSelect> m_ticks;
    QString m_saved;
};

} // namespace orvia::modules::current
