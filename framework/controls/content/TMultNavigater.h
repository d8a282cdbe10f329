#pragma once
// A borderless panel for a row of navigation entries with their normal,
// selected and hover colours, telling the chosen entry's number. It carries
// no entries of its own; the report window places it as a styled container.

#include <QColor>
#include <QFrame>
#include <functional>

namespace orvia {

class TMultNavigater : public QFrame {
    Q_OBJECT
public:
    explicit TMultNavigater(QWidget* parent = nullptr);
    ~TMultNavigater() override;

    QColor FontColor = Qt::black;
    QColor SelFontColor = QColor(0, 0, 255);
    QColor SelBGColor = Qt::white;
    QColor HitFontColor = QColor(0, 0, 255);
    std::function<void(const QString& NavigateNo)> OnNavigateData;

    // The entry list an heir may create; the panel frees it.
    QWidget* innerList() const { return m_list; }
    void setInnerList(QWidget* list);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followParentFont();
    QWidget* m_list = nullptr;
    bool m_refreshing = false;
};

} // namespace orvia
