#pragma once
// A row of clickable label "tabs" separated by a text or a thin line. Texts
// that do not fit wrap into further rows, one of which shows at a time; the
// "显示更多选项" button slides the next row in from below.

#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <functional>

class QToolButton;

namespace orvia {

struct TLabelTabStyle {
    bool Transparent = false;
    QColor SelectedFontColor = QColor(0, 0, 255);
    bool SelectedBold = false;
    QColor HoverFontColor; // invalid: the window text colour
    bool HoverBold = true;
    QColor NormalFontColor; // invalid: the window text colour
    QColor HoverColor = QColor(0xCC, 0xFF, 0xCC);
    QColor SelectedColor = QColor(255, 255, 255);
    QColor SeparatorColor = QColor(0x50, 0x6E, 0xAC);
    bool UseHoverColors = true;
};

class TLabelOption : public QLabel {
    Q_OBJECT
public:
    TLabelOption(int index, const QString& text, QWidget* parent);
    int Index;
    bool Selected = false;
    bool Hovered = false;
    int Row = 0;
    int NaturalWidth = 0;
};

class TLabelTabControl : public QFrame {
    Q_OBJECT
public:
    explicit TLabelTabControl(QWidget* parent = nullptr);

    QStringList Items;
    QString SeparatorText;
    TLabelTabStyle TabStyle;
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);

    void Build();
    void Arrange();
    void ClearItems();
    void SetSelectedIndex(int index);
    int GetSelectedIndex() const;
    void NextRow();
    int Page() const { return m_page; }
    int RowCount() const { return m_rowCount; }
    QToolButton* MoreButton() const { return m_more; }
    QList<TLabelOption*> Options() const;

    std::function<void(TLabelOption*)> OnChange;
    std::function<void(TLabelOption*)> OnOptionDblClick;
    std::function<void(TLabelOption*)> OnOptionEnter;
    std::function<void(TLabelOption*)> OnOptionLeave;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addSeparators(bool outer);
    void paintState(TLabelOption* option);
    void choose(TLabelOption* option, bool doubleClick);
    void slideStep();

    int m_spacing = 10;
    int m_page = 0;
    int m_rowCount = 0;
    QToolButton* m_more;
    QTimer m_slide;
    QList<QLabel*> m_children; // options and separators in creation order
};

} // namespace orvia
