#pragma once
// One bill of any kind read-only, without its own bill form: a first and a
// second area of labelled read-only edits on a grid of rows and columns, and
// one tab per detail list that has rows for the bill. What it shows comes
// from the kind's browse layout (TAS090–TAS092), so a kind becomes browsable
// by rows, not code. The edits are named "F<field>TwwDBEdit1" (their labels
// "F<field>Label1") so that a caller can find one and change its text.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

#include <memory>
#include <vector>

class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QToolBar;
class QToolButton;

namespace orvia {

class TDBGrid;
class TGridColumnAutoFit;

// One detail list of the bill: its TAS092 ID and its rows.
struct TDataInfoObject {
    int id = 0;
    std::unique_ptr<TADODataSet> rows;
};

class TBillDataBrowseFrm : public TForm {
    Q_OBJECT
public:
    explicit TBillDataBrowseFrm(TADOConnection& connection, QWidget* parent = nullptr);
    ~TBillDataBrowseFrm() override;

    // Reads the kind's layout and the bill and builds the window.
    void Load(const QString& kind, const QString& billNo);
    // A new button on the tool bar for the caller's action or menu.
    QToolButton* AddToolButton();

    // The edit of a shown field, searched in the second area first; nullptr when it is not shown.
    QLineEdit* FieldEdit(const QString& fieldName) const;

    // The grid geometry of the areas.
    static constexpr int ColumnWidth = 290;
    static constexpr int RowHeight = 26;
    static constexpr int MinWidth = 340;

    QWidget* pnlMaster = nullptr;
    QWidget* PanDetail = nullptr;
    QWidget* pnlRight = nullptr;
    QTabBar* tsDetails = nullptr;
    TDBGrid* GridDetail = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QLabel* LabelText = nullptr;
    const std::vector<TDataInfoObject>& Details() const { return m_details; }
    TADODataSet* MasterRecord() const { return m_master.get(); }
    // The long-text window; nullptr until a long text was shown.
    QDialog* LongTextWindow() const { return m_longText; }
    QPlainTextEdit* Memo = nullptr;
    // Shows the edit's text in the long-text window when it does not fit or has line breaks.
    void ShowLongText(QLineEdit* edit);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEdits(TDataSet& layout);
    void showDetail(int index);

    TADOConnection& m_connection;
    QString m_kind, m_billNo;
    std::unique_ptr<TADODataSet> m_master;
    std::vector<TDataInfoObject> m_details;
    std::vector<QWidget*> m_created;
    TDataSource m_detailSource;
    TGridColumnAutoFit* m_fitter = nullptr;
    QDialog* m_longText = nullptr;
};

} // namespace orvia
