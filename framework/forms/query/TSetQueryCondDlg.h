#pragma once
// The default layout of an object's condition panel ("调整位置"): which
// registered conditions the general query shows and in which column, in
// which order; written as the object's condition layout (TAF337).

#include "framework/forms/TvqDialog.h"

#include <memory>
#include <vector>

class QAction;
class QPushButton;

namespace orvia {

class TCondGroupItem;
class TFrameSelectFixedBox;
class TQueryTemplateStore;

class TSetQueryCondDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TSetQueryCondDlg(QWidget* parent = nullptr);

    void Execute(TQueryTemplateStore& store, const std::vector<std::unique_ptr<TCondGroupItem>>& groups, bool mayChange);
    TFrameSelectFixedBox* FrameSelCond;
    QPushButton* btnOK;
    QAction* ActSortLeft;
    QAction* ActSortRight;
    // The layout OK writes: each shown condition with "L" or "R", column by column.
    QStringList NewLayout();

private:
    void sort(bool right);
    TQueryTemplateStore* m_store = nullptr;
    std::vector<const TCondGroupItem*> m_groups;
    bool m_mayChange = false;
};

} // namespace orvia
