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

namespace orvia {
class TDBGrid;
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

    QLineEdit* edtBlKindNo = nullptr; // bill kinds, comma separated
    QLineEdit* QBlNo = nullptr;
    QLineEdit* QHandleManNo = nullptr; // employee numbers, comma separated
    QCheckBox* chkDtFrom = nullptr;
    QDateEdit* QDtFrom = nullptr;
    QCheckBox* chkDtTo = nullptr;
    QDateEdit* QDtTo = nullptr;
    QLineEdit* QMemo = nullptr;
    QPushButton* btnQuery = nullptr;
    TDBGrid* gridResult = nullptr;
    QScrollBar* ScrollBar = nullptr;
    TClientDataSet& Rows() { return m_rows; }

private:
    void fill(const QString& select, bool reverse);
    QString handleName(const QString& handleNo);

    QString m_condition = QStringLiteral(" 1=2 ");
    int m_count = 0;
    TClientDataSet m_rows;
    QHash<QString, QString> m_handleNames;
    bool m_namesRead = false;
};

} // namespace orvia::modules::system
