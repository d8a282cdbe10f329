#pragma once
// The base of the navigation frames a form stacks in a side bar: a frame
// holding one folding panel ("导航名称") whose fold and unfold resize the
// frame, with three operations heirs give their content.

#include "framework/controls/TvqFoldingPanel.h"

namespace orvia {

class TFoldingFrame : public QFrame {
    Q_OBJECT
public:
    explicit TFoldingFrame(QWidget* parent = nullptr);
    TvqFoldingPanel* FoldingPanel() const { return m_panel; }

    virtual void SetFrameData(const QString& text);
    virtual QString GetFrameText(const QString& key);
    virtual void DoFrameAction(bool flag);

private:
    void foldingExpanded(bool expanded);

    TvqFoldingPanel* m_panel;
    int m_foldedFrameHeight = 0;
};

} // namespace orvia
