#pragma once
// "序列号管理": the serial-number kinds and groups on two pages, each page
// holding its form; the container's "设置" menu carries the actions of the
// page shown.

#include "framework/forms/TvqStandardForm.h"

#include <QList>
#include <QMetaObject>
#include <memory>

class QTabWidget;
class QToolButton;

namespace orvia {
class TAction;
class TActionList;
} // namespace orvia

namespace orvia::modules::products {

class TTAF306Form;
class TTAF068PrdListNoSetForm;

class TTAF068PrdListNoForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068PrdListNoForm(QWidget* parent = nullptr);
    ~TTAF068PrdListNoForm() override;

    QTabWidget* PageControl1 = nullptr;
    QToolButton* SetButton = nullptr;
    // Made at the first show.
    TTAF306Form* KindsForm() const { return m_kinds.get(); }
    TTAF068PrdListNoSetForm* GroupsForm() const { return m_groups.get(); }
    // The container's own actions, each standing for the page form's action of its name.
    TAction* ContainerAction(const QString& name) const;

protected:
    void FormShow() override;

private:
    void makePages();
    void mergeActions(QWidget* form);

    TActionList* m_actions = nullptr;
    QList<QMetaObject::Connection> m_links;
    std::unique_ptr<TTAF306Form> m_kinds;
    std::unique_ptr<TTAF068PrdListNoSetForm> m_groups;
};

} // namespace orvia::modules::products
