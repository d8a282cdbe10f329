#pragma once
// The import dialog in which several source bills are marked at once: the
// upper grid shows a working copy of the source list with a mark
// ("MasterMark") per bill, the lower grid the rows of every marked bill
// ("已勾选单据明细记录"), and the chosen rows of different bills go into one
// bill. Rows the user unticked stay unticked when further bills are marked.

#include "framework/forms/import/TvqImportDialog.h"

namespace orvia {

class TvqImportMoreDialog : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TvqImportMoreDialog(QWidget* parent = nullptr);

    QString ShiftToBlNoField = QStringLiteral("ShiftToBlNo");
    QString RowMarkField = QStringLiteral("RowMark");
    // The marked bills must agree on this field (one supplier to a bill): a bill of another value is
    // unmarked again with SameMarkRefusal shown. None: any bills go together.
    QString SameMarkField;
    QString SameMarkRefusal;
    // The value of SameMarkField of the first marked bill; none while nothing is marked.
    QString MarkedSameValue();

    // The source list the upper grid shows, with "MasterMark" first.
    TDataSet ImportMasterEx;

    void PrepareImport() override;
    // Marks or unmarks the current bill of ImportMasterEx (a click in its mark column).
    void ToggleCurrentMark();
    // A click on the mark title: marks every bill, the next one unmarks every bill.
    void MarkTitleClick();
    int MarkedCount() const { return int(m_marked.size()); }

protected:
    void Query() override;
    void FormShow() override;
    void MasterScrolled() override {}
    void RebuildDetailCopy() override;
    bool IsRowImported() override;
    void DoImportMaster() override;
    virtual void RefreshMarkedDetails();
    virtual void TrackRowCheck();
    virtual void LoadMarkedDetails();

private:
    void sourceListOpened();
    void locateSourceMaster(TDataSet& from);
    void updateMarkedMasters();
    void reapplyUnchecks();
    std::vector<Variant> linkValues(TDataSet& from) const;
    QString linkKey() const { return m_linkList.join(u';'); }

    // False when the current bill's mark was taken back for its SameMarkField.
    bool keepsSameValue();

    QStringList m_linkList;
    std::vector<std::vector<Variant>> m_marked;
    // The rows the user unticked: the bill (first link value) and the row mark.
    std::vector<std::pair<Variant, Variant>> m_unchecked;
    bool m_markAll = true;
    bool m_bulk = false;
    bool m_copying = false;
    bool m_tracking = true;
    std::vector<Event<TDataSet&>::Connection> m_moreLinks;
    Event<TField&>::Connection m_checkLink;
};

} // namespace orvia
