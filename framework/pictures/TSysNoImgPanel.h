#pragma once
// A thumbnail panel: one picture, scaled to fit and keeping its proportions,
// above a caption strip with the picture's name. The owner places and sizes
// it, hands it the picture, and reacts to its clicks; one panel of an owner
// at a time is marked as the selected one.

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QString>

class QLabel;
class QMenu;

namespace orvia {

class TSysNoImgPanel : public QFrame {
    Q_OBJECT
public:
    // The key of the row shown (a photo's ID, a picture's number); it names
    // the panel "Panel" + key, the caption "LabelPanel" + key, the image "Photo" + key.
    TSysNoImgPanel(QWidget* owner, const QString& key);

    const QString& Key() const { return m_key; }
    QLabel* CaptionPanel() const { return m_caption; }
    QLabel* Image() const { return m_image; }
    // The picture shown (a null image: none).
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    // What the panel shows in place of a missing picture (nothing by default).
    void SetEmptyText(const QString& text);
    // The owner's operation menu; the panel itself does not use it.
    QPointer<QMenu> Menu;
    bool Selected() const { return m_selected; }
    // Marks the panel as selected (raised inner and lowered outer bevel) or not (no bevel).
    static void SetSelected(TSysNoImgPanel* panel, bool selected);

Q_SIGNALS:
    void Click(TSysNoImgPanel* panel);
    void DblClick(TSysNoImgPanel* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();
    QString m_key;
    QLabel* m_image;
    QLabel* m_caption;
    QImage m_picture;
    QString m_emptyText;
    bool m_selected = false;
};

// The panels of an owner: clicking one selects it and deselects the others.
void SelectOnly(QWidget* owner, TSysNoImgPanel* panel);

} // namespace orvia
