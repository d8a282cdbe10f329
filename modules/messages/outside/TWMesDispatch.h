#pragma once
// "外来短信管理": the short messages that came in from outside, from unknown
// numbers or from outside persons (never those from an employee's number),
// newest first and only those not yet dealt with. The operator queries them
// by unit, person, number, arrival dates and text, reads their text and
// deletes those he marks; the delete is an operation of the object "TDA007"
// whose right the data server checks.

#include "modules/messages/forms/TVQInfoRootForm.h"
#include "platform/core/Variant.h"

#include <QDate>
#include <QSet>

class QDateEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orvia::modules::messages {

struct IncomingSmsConditions {
    QString CustNo, CustManNo, CallNo, MessageText;
    QDate From, To; // null: open
};

class TWMesDispatch : public TVQInfoRootForm {
    Q_OBJECT
public:
    TWMesDispatch(TADOConnection& connection, QWidget* parent = nullptr);

    // Reopens the list with the conditions; raises for an end before the start.
    void Query(const IncomingSmsConditions& conditions);
    void Refresh();
    void SetMarked(const Variant& id, bool on);
    // "删除": asks, then deletes the marked messages; the list is read again in every case.
    void DeleteMarked();
    // "查询": the query box "查询框".
    void OpenQueryDialog();

    int RowCount() const;
    QStringList Column(const QString& field) const;
    const IncomingSmsConditions& Conditions() const { return m_conditions; }

    QTableWidget* Grid = nullptr;
    QPlainTextEdit* TextMemo = nullptr;
    QPushButton *actRefresh = nullptr, *actDelete = nullptr, *ActQuery = nullptr;

private:
    void load();
    void applyRights();
    void updateActions();

    TADOConnection& m_connection;
    IncomingSmsConditions m_conditions;
    QSet<QString> m_marked;
    bool m_loading = false;
};

} // namespace orvia::modules::messages
