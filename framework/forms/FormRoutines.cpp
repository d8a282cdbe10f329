/*
 * Opens forms of other modules and derives a tab order from where controls lie. Forms are made
 * through their meta-object, and CreateObjectForm prepares a root form in a fixed sequence: data
 * module, object number, permission and rights, Initialize, operator, SetPope, size, and only then
 * showing. The tab order comes from a recursive walk: the first control of a container, then the
 * next among siblings not yet placed, entering panels as they are met. The finished list is then
 * linked pair by pair.
 */
#include "framework/forms/FormRoutines.h"

#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/registry/CallFormRegistry.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/WaitCursor.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QMetaObject>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace orvia {

QWidget* CreateObjectForm(const QMetaObject* formClass, const QString& objectCode, int showMode)
{
    WaitCursor wait;
    // Gives null when the class has no invokable constructor that takes a parent widget.
    QObject* made = formClass ? formClass->newInstance(Q_ARG(QWidget*, nullptr)) : nullptr;
    auto* widget = qobject_cast<QWidget*>(made);
    if (!widget) {
        // An object that is no widget is freed before the error is raised; for null the delete
        // does nothing.
        delete made;
        throw Exception(QStringLiteral("创建对象失败。"));
    }
    // A widget that is no root form is returned as made, neither prepared nor shown, whatever the
    // mode.
    if (auto* form = qobject_cast<TvqRootForm*>(widget)) {
        TvqDM* dm = TvqDM::Instance();
        form->setDataModule(dm);
        form->ObjectNo = dm ? dm->GetObjectNoOfBillKind(objectCode) : -1;
        if (dm && dm->Permission) {
            form->Permission = dm->Permission;
            form->TakeRights(dm->Permission->RightsOn(form->ObjectNo));
        }
        // The form makes its rule when it is created, before it is handed anything.
        form->Initialize();
        // Must follow Initialize, since the rule that takes the operator exists only from then on.
        form->HandOverToRule(dm ? dm->LoginInfo.HandlerNo : QString());
        form->SetPope();
        // Only shrinks: 1024 × 500 becomes 800 × 500, and a smaller form keeps its size.
        form->resize(std::min(form->width(), 800), std::min(form->height(), 600));
        if (showMode == ShowModeless) form->ShowForm();
        else if (showMode == ShowModalForm) form->ShowModal();
    }
    return widget;
}

void ShowCallFormModal(const QString& name, QWidget* owner)
{
    const QMetaObject* formClass = GetCallFormClass(name);
    // Frees the form on every way out, exceptions included, although it also has the owner as
    // parent.
    std::unique_ptr<QObject> made(formClass->newInstance(Q_ARG(QWidget*, owner)));
    auto* form = qobject_cast<TvqRootForm*>(made.get());
    if (!form) return;
    TvqDM* dm = TvqDM::Instance();
    // Climbs from the owner itself, and the nearest root form that has a data module wins;
    // otherwise the current one stays.
    for (QWidget* w = owner; w; w = w->parentWidget())
        if (auto* ownerForm = qobject_cast<TvqRootForm*>(w); ownerForm && ownerForm->DataModule()) {
            dm = ownerForm->DataModule();
            break;
        }
    form->setDataModule(dm);
    form->ShowModal();
}

namespace {

bool isCandidate(QWidget* w)
{
    // isHidden asks for the control's own flag, so a form not yet on screen can be ordered too.
    return w && !w->isHidden() && w->isEnabled() && !qobject_cast<QLabel*>(w) &&
           !w->isWindow();
}

QList<QWidget*> childControls(QWidget* container)
{
    QList<QWidget*> out;
    for (QObject* o : container->children())
        if (auto* w = qobject_cast<QWidget*>(o); isCandidate(w)) out << w;
    return out;
}

bool isGrid(QWidget* w) { return qobject_cast<QTableView*>(w) != nullptr; }

// Panels, group boxes and pages number their own controls.
bool ownsTabControls(QWidget* w)
{
    // The exact class name is compared, so only bare QWidget and QFrame count; a control merely
    // derived from them is not taken apart.
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return cls == u"QWidget" || cls == u"QFrame" || qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w) ||
           qobject_cast<QStackedWidget*>(w);
}

void collect(QWidget* container, QList<QWidget*>& order)
{
    QList<QWidget*> placed;
    // Each container keeps its own placed list. It grows with every step and GetNextTabControl
    // skips what is in it, so the loop ends. A container enters the order before its own controls.
    for (QWidget* c = GetFirstTabControl(container); c; c = GetNextTabControl(c, placed)) {
        placed << c;
        order << c;
        if (ownsTabControls(c)) collect(c, order);
    }
}

} // namespace

QWidget* GetFirstTabControl(QWidget* container)
{
    if (!container) return nullptr;
    int bestTop = container->height();
    int bestLeft = container->width();
    QWidget* best = nullptr;
    for (QWidget* w : childControls(container))
        if (w->y() < bestTop || (w->y() == bestTop && w->x() < bestLeft)) {
            best = w;
            bestTop = w->y();
            bestLeft = w->x();
        }
    return best;
}

QWidget* GetNextTabControl(QWidget* control, const QList<QWidget*>& placed)
{
    // A grid ends the walk of its container: collect places no sibling after it.
    if (!control || isGrid(control) || (control->parentWidget() && isGrid(control->parentWidget()))) return nullptr;
    QWidget* parent = control->parentWidget();
    if (!parent) return nullptr;
    QList<QWidget*> candidates;
    // Controls up to 3 pixels higher still qualify, so a slightly uneven row loses none. From a
    // control at y 20, a sibling at y 18 can still come next.
    for (QWidget* w : childControls(parent))
        if (w != control && !placed.contains(w) && w->y() >= control->y() - 3) candidates << w;
    int row = parent->height();
    for (QWidget* w : candidates) {
        if (w->y() != control->y() && w->y() < row) row = w->y();
        // A control further right on the same line keeps the walk on that line. From (10,20) with
        // siblings (60,20) and (10,50), row ends at 20 in either order, as 50 is not below 20.
        if (w->y() == control->y() && w->x() > control->x()) row = control->y();
    }
    int bestLeft = parent->width();
    QWidget* result = nullptr;
    for (QWidget* w : candidates)
        if (w->y() == row && w->x() < bestLeft && (row != control->y() || w->x() >= control->x())) {
            result = w;
            bestLeft = w->x();
        }
    return result;
}

QList<QWidget*> RebuildTabOrder(QWidget* container)
{
    QList<QWidget*> order;
    collect(container, order);
    // Each link moves the second control behind the first; a control that
    // stood behind a later one is pulled back by the second pass.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    return order;
}

void EnableActions(TAction* a, TAction* b)
{
    if (a) a->setEnabled(true);
    if (b) b->setEnabled(true);
}

} // namespace orvia
