#pragma once
// The choice of the registered conditions an object's query panel offers
// ("配置查询条件"), kept in the object's condition layout (TAF337) with the
// column of each: a newly chosen condition goes to the left column.

#include "framework/forms/TvqDialog.h"

#include <memory>
#include <vector>

class QListWidget;
class QPushButton;

namespace orvia {

class TCondGroupItem;
class TFrameSelectVisibleBox;
class TQueryTemplateStore;

class TQueryCondSelFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TQueryCondSelFrm(QWidget* parent = nullptr);

    void Init(TQueryTemplateStore& store, const std::vector<std::unique_ptr<TCondGroupItem>>& groups, bool editable);
    TFrameSelectVisibleBox* FrameSelConditon;
    QPushButton* btnOk;
    // The layout text OK writes for the chosen list as it stands.
    QStringList NewLayout() const;
    void SelectGroupMates(QListWidget* list);

private:
    TQueryTemplateStore* m_store = nullptr;
    QStringList m_oldLayout;
    std::vector<const TCondGroupItem*> m_groups;
    bool m_editable = false;
};

} // namespace orvia
