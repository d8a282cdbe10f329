#pragma once
// The maintenance window of an object's templates ("条件组维护窗"): the
// operator's templates by name, the chosen one laid out on the form's real
// condition panel (borrowed read-only), and new, edit and delete.

#include "framework/forms/TvqDialog.h"

#include <QPointer>

class QAction;
class QListWidget;
class QScrollArea;

namespace orvia {

class TCondEditDialog;
class TQueryTemplate;

class TVQCondViewForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQCondViewForm(QWidget* parent = nullptr);

    TQueryTemplate* Template = nullptr;
    QPointer<QWidget> ConditionPanel;
    QString Title;
    void SetCurrent(const QString& templateNo, const QString& objectNo);
    QString CurrentTemplateNo() const { return m_current; }

    QListWidget* ListBoxReport;
    QScrollArea* FQueryPanShow;
    QAction* ActNew;
    QAction* ActEdit;
    QAction* ActDelete;
    QAction* ActClose;
    TCondEditDialog* Editor() const { return m_editor; }
    void SelectTemplate(const QString& templateNo);

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    void edit(const QString& templateNo);
    QString m_current = QStringLiteral("-1");
    QString m_objectNo;
    QPointer<QWidget> m_panelParent;
    QPointer<QScrollArea> m_panelArea;
    TCondEditDialog* m_editor = nullptr;
};

} // namespace orvia
