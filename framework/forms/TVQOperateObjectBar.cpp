#include "framework/forms/TVQOperateObjectBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace orvia {

namespace {

struct HandleRow {
    QString id, parent, handle, name, mark, type;
    bool right = false;
    bool columnBreak = false;
    double listSn = 0;
};

std::vector<HandleRow> rowsOf(TDataSet& ds)
{
    std::vector<HandleRow> out;
    TDataSet view;
    view.Clone(ds);
    auto text = [&](const char* name) {
        const TField* f = view.FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsString().trimmed() : QString();
    };
    for (view.First(); !view.Eof(); view.Next()) {
        HandleRow r;
        r.id = text("ID");
        r.parent = text("PHandleNo");
        r.handle = text("HandleNo");
        r.name = text("HandleName");
        r.mark = text("ButtonMark");
        r.type = text("ButtonType");
        r.right = text("IfRightList") == u"1" || text("IfRightList").compare(u"true", Qt::CaseInsensitive) == 0;
        r.columnBreak = text("IfListHandleColumnbreak") == u"1";
        r.listSn = text("ListSn").toDouble();
        out.push_back(r);
    }
    return out;
}

bool anyVisible(QMenu* menu)
{
    for (QAction* a : menu->actions())
        if (a->isVisible() && (!a->menu() || anyVisible(a->menu()))) return true;
    return false;
}

} // namespace

QAction* FindAction(const QString& names, const QList<TActionList*>& actionLists)
{
    for (TActionList* list : actionLists)
        for (TAction* a : list->actions())
            if (!a->isVisible() && !a->shortcut().isEmpty()) a->setShortcut({});
    const QStringList wanted = names.toUpper().split(u',', Qt::SkipEmptyParts);
    for (TActionList* list : actionLists)
        for (auto it = list->actions().rbegin(); it != list->actions().rend(); ++it)
            if (wanted.contains((*it)->objectName().toUpper())) return *it;
    return nullptr;
}

TVQOperateObjectBar::TVQOperateObjectBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("VQ_1_NewOperateBar"));
    setFixedHeight(30);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(247, 247, 255));
    setPalette(pal);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_left = new QToolBar(this);
    m_left->setObjectName(QStringLiteral("LeftBar"));
    m_left->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_right = new QToolBar(this);
    m_right->setObjectName(QStringLiteral("RightBar"));
    m_right->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(m_left, 1);
    row->addWidget(m_right, 0);
}

QToolButton* TVQOperateObjectBar::addButton(bool right, const QString& handleNo)
{
    if (QToolButton* b = FindHandleButton(handleNo)) return b;
    auto* b = new TToolButton(right ? m_right : m_left);
    b->setObjectName(QStringLiteral("BN_") + handleNo);
    b->setAutoRaise(true);
    (right ? m_right : m_left)->addWidget(b);
    return b;
}

void TVQOperateObjectBar::fillMenu(QMenu* menu, TDataSet& ds, const QString& parentHandle,
                                   const QList<TActionList*>& lists)
{
    const std::vector<HandleRow> rows = rowsOf(ds);
    for (const HandleRow& r : rows) {
        if (r.parent != parentHandle || r.columnBreak) continue;
        const bool hasChildren = std::any_of(rows.begin(), rows.end(),
                                             [&](const HandleRow& c) { return c.parent == r.handle && !c.columnBreak; });
        if (hasChildren) {
            QMenu* sub = menu->addMenu(r.name);
            sub->menuAction()->setObjectName(QStringLiteral("MI_%1_%2").arg(r.handle, r.id));
            fillMenu(sub, ds, r.handle, lists);
            continue;
        }
        if (r.mark.isEmpty()) continue;
        if (QAction* a = FindAction(r.mark, lists)) {
            a->setText(r.name);
            menu->addAction(a);
        }
    }
}

void TVQOperateObjectBar::BuildButtons(TDataSet& ds, const QList<TActionList*>& lists)
{
    std::vector<HandleRow> rows = rowsOf(ds);
    std::stable_sort(rows.begin(), rows.end(), [](const HandleRow& a, const HandleRow& b) { return a.listSn < b.listSn; });
    for (const HandleRow& r : rows) {
        if (!r.parent.isEmpty() || r.columnBreak) continue;
        QAction* action = r.mark.isEmpty() ? nullptr : FindAction(r.mark, lists);
        if (!r.mark.isEmpty() && r.type != u"2" && !action) continue;
        QToolButton* b = addButton(r.right, r.handle);
        if (action && r.name != u"其它") {
            action->setText(r.name);
            static_cast<TToolButton*>(b)->setAction(action);
        } else {
            b->setText(r.name);
        }
        if (r.type == u"2") {
            auto* menu = new QMenu(b);
            fillMenu(menu, ds, r.handle, lists);
            b->setMenu(menu);
            b->setPopupMode(QToolButton::InstantPopup);
            if (menu->actions().isEmpty()) b->hide();
        }
    }
}

void TVQOperateObjectBar::ClearButtons()
{
    for (QToolButton* b : Buttons()) delete b;
}

QList<QToolButton*> TVQOperateObjectBar::Buttons() const
{
    QList<QToolButton*> out = m_left->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    out << m_right->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    out.removeIf([](QToolButton* b) { return !b->objectName().startsWith(QStringLiteral("BN_")); });
    return out;
}

QToolButton* TVQOperateObjectBar::FindHandleButton(const QString& handleNo) const
{
    for (QToolButton* b : Buttons())
        if (b->objectName() == QStringLiteral("BN_") + handleNo) return b;
    return nullptr;
}

QToolButton* TVQOperateObjectBar::FindButton(const QString& caption) const
{
    for (QToolButton* b : Buttons())
        if (b->text() == caption) return b;
    return nullptr;
}

void TVQOperateObjectBar::UpdateOtherMenus()
{
    for (QToolButton* b : Buttons())
        if (QMenu* m = b->menu())
            for (QAction* a : m->actions())
                if (a->menu()) a->setVisible(anyVisible(a->menu()));
}

} // namespace orvia
