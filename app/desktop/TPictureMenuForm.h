#pragma once
// "图形菜单": the picture menu as a page of the main window, with the button
// that opens its layout dialog; after OK the menu is read again.

#include "framework/forms/TvqStandardForm.h"

#include <functional>

class QPushButton;

namespace orvia {

class TPictrueMenu;

class TPictureMenuForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPictureMenuForm(QWidget* parent = nullptr);

    // The product's condition on "SysNo", its number and the top page's title.
    void Prepare(const QString& systems, const QString& prdNo, const QString& title);
    TPictrueMenu* Menu;
    QPushButton* btnAdjust;
    // Opens the layout dialog over the page shown.
    void AdjustLayout();

protected:
    void DoFunControl() override {}
    bool HasObjectNo() const override { return false; }

private:
    QString m_systems, m_prdNo, m_title;
};

} // namespace orvia
