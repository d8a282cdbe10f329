#pragma once
// The skinned root form of the stand-alone dialogs (the console's folder
// browser, report rights, price settings, the application centre): no window
// frame of the system; it draws its own thin border, its title panel stands
// in for the caption and drags the window, and the controls get one flat look.
// Its message box takes the same flags and answers as every other box.

#include "platform/ui/Form.h"

#include <QSet>

namespace orvia {

class TTitlePanel;

class TLicenseRootForm : public TForm {
    Q_OBJECT
public:
    explicit TLicenseRootForm(QWidget* parent = nullptr);

    // The drawn border: 0 for a form without border style or inside another
    // control, 4 for the sizeable styles, 2 for the others.
    int FrameWidth() const;
    TTitlePanel* TitlePanel() const { return m_title; }
    bool LowColour() const { return m_lowColour; }
    // The flat look for the components of a container (Tag -1 keeps its own), once each.
    virtual void ApplySkin(QWidget* container);
    const QSet<QObject*>& SkinnedList() const { return m_skinned; }

protected:
    void FormShow() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void BorderStyleChanged() override;

private:
    void placeTitle();
    // The window edges under a point of the drawn border of a sizeable form.
    Qt::Edges edgesAt(const QPoint& point) const;

    TTitlePanel* m_title = nullptr;
    QSet<QObject*> m_skinned;
    bool m_lowColour = false;
};

// The skinned form's message box routines: mode 0 the program's own box,
// 1 the plain box; any other mode shows nothing and answers 0.
int QelMessageBox(const QString& text, const QString& caption, unsigned flags, int mode);
int QelMessageBoxEx(QWidget* owner, const QString& text, const QString& caption, int mode, unsigned flags);
// Mode 0: the own box captioned "提示" with OK; 1 the plain box; others nothing.
void QelShowMessage(const QString& text, int mode);

} // namespace orvia
