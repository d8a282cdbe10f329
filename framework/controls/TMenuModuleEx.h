#pragma once
// A menu-module panel: the rows of a dataset ("ID", "NodeNm", "SysMark") as a
// grid of clickable items under a title, with a button that folds the panel
// to its title line and unfolds it again.

#include "framework/controls/TMenuItemGrid.h"

#include <QFrame>
#include <QList>
#include <QPointer>

#include <functional>

class QLabel;
class QMenu;
class QToolButton;

namespace orvia {

class TDataSet;
class TMenuObject;

class TMenuModuleEx : public QFrame {
    Q_OBJECT
public:
    static constexpr int Margin = 75;
    static constexpr int LineTop = 26;

    // Stands on the scroll box's area (its parent and owner).
    TMenuModuleEx(QWidget* scrollArea, const QString& caption, const QString& key, TDataSet* items);

    // Set between the creation and Build.
    std::function<void(QWidget* sender, const QString& id)> OnItemClick;
    std::function<void(QWidget* sender, const QString& id)> OnItemDblClick;
    QMenu* ItemPopupMenu = nullptr;
    bool ShowWhenEmpty = false;
    int ColumnCount = 0; // 0 reads as 4
    // After every fold and unfold.
    std::function<void(TMenuModuleEx*)> OnStateChange;

    void Build();
    void ToggleExpanded();
    void SetMarked(TMenuObject* item, bool marked);

    bool Expanded() const { return m_expanded; }
    int FullHeight() const { return m_fullHeight; }
    // The integer IDs of the rows, comma-separated.
    const QString& IDList() const { return m_ids; }
    TMenuObject* Item(const QString& id) const;
    QList<TMenuObject*> Items() const;
    QToolButton* FoldButton() const { return m_fold; }
    QWidget* Line() const { return m_line; }
    QLabel* TitleLabel() const { return m_title; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TMenuItemGrid grid() const { return {ColumnCount}; }
    void showFold();

    QString m_caption;
    QString m_key;
    TDataSet* m_items;
    bool m_expanded = true;
    bool m_built = false;
    int m_fullHeight = 0;
    QString m_ids;
    QList<QPair<QString, QPointer<TMenuObject>>> m_byId;
    QLabel* m_title = nullptr;
    QToolButton* m_fold = nullptr;
    QWidget* m_line = nullptr;
};

} // namespace orvia
