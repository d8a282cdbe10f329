#pragma once
// The button of a minimised module panel in its page's controller bar: an
// image and the module's title; a click brings the module back.

#include <QFrame>
#include <QPointer>

#include <functional>

class QLabel;

namespace orvia {

class TPanelModule;

class TPanelButton : public QFrame {
    Q_OBJECT
public:
    static constexpr int ButtonHeight = 29;

    explicit TPanelButton(QWidget* parent = nullptr);

    // Keeps the module and follows its title.
    void BindModule(TPanelModule* module);
    TPanelModule* Module() const { return m_module; }
    void SetCaption(const QString& caption);
    QString Caption() const;
    // The width the caption needs (the label's right + 15).
    int NaturalWidth() const { return m_naturalWidth; }
    QWidget* Face() const { return m_face; }

    // Called after the button restored its module.
    std::function<void(TPanelButton*)> OnClick;

    void Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintFace(const QColor& colour);

    QPointer<TPanelModule> m_module;
    QWidget* m_face;
    QLabel* m_image;
    QLabel* m_label;
    int m_naturalWidth = 0;
};

} // namespace orvia
