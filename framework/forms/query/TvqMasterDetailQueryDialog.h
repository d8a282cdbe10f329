#pragma once
// The query dialog with two result grids: the bills found (`DBGridEh1`, which
// the quick-filter bar filters) above the detail rows of the current bill
// (`gridResult`), each of which can take the whole dialog.

#include "framework/forms/query/TvqQueryDialog.h"

class QSplitter;

namespace orvia {

class TvqMasterDetailQueryDialog : public TvqQueryDialog {
    Q_OBJECT
public:
    explicit TvqMasterDetailQueryDialog(QWidget* parent = nullptr);

    void SetDetailDataSet(TDataSet* dataSet);
    // The detail's "RowNo" column first, 36 wide, frozen.
    void MoveRowNoFirst();

    QTabWidget* ResultPageControl;
    QWidget* ResultSheet;
    TDBGrid* DBGridEh1;
    QSplitter* Splitter1;
    TDataSource* DataSourceDetail;
    QAction* actHideMastPan;
    QAction* ActHideDetailPan;
    // The detail's height before it was collapsed (0 until then).
    int SavedDetailHeight() const { return m_savedHeight; }

protected:
    void FormShow() override;
    void ShowRecordCount() override;

private:
    void toggleDetail();
    void toggleMaster();
    int m_savedHeight = 0;
};

} // namespace orvia
