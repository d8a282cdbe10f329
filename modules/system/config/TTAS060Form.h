#pragma once
// "操作日志查询": the operation log searched by bill kind, bill number, operator,
// days and note, a page at a time: the matching rows are counted, a scroll bar
// sized to the count, and only the page the grid shows is fetched, in ID order.

#include "framework/forms/TvqRootForm.h"
#include "modules/system/config/OperationLogCondition.h"
#include "platform/db/ClientDataSet.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
}

namespace orvia::modules::system {

class TTAS060Form : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAS060Form(QWidget* parent = nullptr);

    // The condition the entries say.
    OperationLogCondition EnteredCondition() const;
    // Counts the matching rows and shows the first page.
    void Query();
    // Shows the page after the first `position` matching rows (the last page
    // at the end).
    void FetchAt(int position);
    int RowCount() const { return m_count; }
    int PageSize = 20;
    // The rows that fit the grid below its titles; the scroll bar's page.
    void ComputePageSize();

    // The chosen bill kinds (BlKindNo) and the names the edit shows.
    void SetBillKinds(const QStringList& kinds, const QStringList& names);
    QStringList BillKinds() const { return m_billKinds; }
    // The object choice over the bill kinds, the current ones chosen.
    void ChooseBillKinds();

    QLineEdit* edtBlKindNo = nullptr; // the chosen kinds' names
    QToolButton* btnBlKindNo = nullptr;
    QLineEdit* QBlNo = nullptr;
    TvqLookUpComboBox2* QHandleManNo = nullptr; // employees, several may be chosen
    QCheckBox* chkDtFrom = nullptr;
    QDateEdit* QDtFrom = nullptr;
    QCheckBox* chkDtTo = nullptr;
    QDateEdit* QDtTo = nullptr;
    QLineEdit* QMemo = nullptr;
    QPushButton* btnQuery = nullptr;
    TDBGrid* gridResult = nullptr;
    QScrollBar* ScrollBar = nullptr;
    TClientDataSet& Rows() { return m_rows; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const QString& select, bool reverse);
    QString handleName(const QString& handleNo);

    QString m_condition = QStringLiteral(" 1=2 ");
    QStringList m_billKinds;
    bool m_shown = false;
    int m_count = 0;
    TClientDataSet m_rows;
    QHash<QString, QString> m_handleNames;
    bool m_namesRead = false;
};

} // namespace orvia::modules::system
