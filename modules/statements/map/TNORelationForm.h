#pragma once
// "设置新旧报表项目关联": which items of the template before a new one each
// new item carries on. The grid lists the new items ("新项目") with the
// names of their old items ("对应旧项目"); "设置" chooses an item's old
// items (all or none, in one transaction); "运用关系" carries the old
// template's statements into the new one through the map on the server.

#include "framework/forms/TvqRootForm.h"

#include <functional>

class QTableWidget;

namespace orvia {
class TActionList;
}

namespace orvia::modules::statements {

class TNORelationForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TNORelationForm(QWidget* parent = nullptr);

    // Reads the map of the new template; false (and "没有可关联的旧报表模板！" shown) when
    // the object has no template before it.
    bool Execute(int reportObjectNo, const QString& newTemplateNo, const QString& kind);
    QString OldTemplateNo() const { return m_oldTemplate; }
    QTableWidget* Grid() const { return m_grid; }
    TActionList* Actions() const { return m_actions; }

    // "设置": the old items of the new item, as a list of their numbers (empty: none).
    void SetItemMap(const QString& newItemNo, const QStringList& oldItemNos);
    // The pick dialog ("选择关联项目", the old items ticked): answers false to leave the map. Tests answer it.
    std::function<bool(const QString& newItemNo, QStringList& oldItemNos)> runPickDialog;
    void SetCurrentItemMap();
    // "运用关系": true when carried ("操作成功！"), else the failure is shown.
    bool CarryOver();

private:
    void loadMap();
    bool pickOldItems(QStringList& chosen);

    int m_reportObjectNo = 0;
    QString m_newTemplate, m_oldTemplate, m_kind;
    QTableWidget* m_grid = nullptr;
    TActionList* m_actions = nullptr;
};

} // namespace orvia::modules::statements
