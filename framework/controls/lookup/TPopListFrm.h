#pragma once
// A small borderless window showing a column of clickable texts, each with a
// small picture in front; the navigation panel pops it up beside a menu object
// to offer the bill kinds of that object.

#include <QFrame>
#include <functional>

class QLabel;

namespace orvia {

class TPopListFrm : public QFrame {
    Q_OBJECT
public:
    explicit TPopListFrm(QWidget* parent = nullptr);

    // Replaces the rows: height = rows × 20 + 10; a text wider than the form
    // widens it so that every label is the form's width − 26.
    void FillList(const QStringList& texts, int fontSize);
    QList<QLabel*> Labels() const { return m_labels; }
    QList<QLabel*> Pictures() const { return m_pictures; }

    // The clicked (or double-clicked) label; a click on a picture clicks its row's label.
    std::function<void(QLabel*)> OnItemClick;
    std::function<void(QLabel*)> OnItemDblClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* labelOf(QObject* watched) const;
    QList<QLabel*> m_labels;
    QList<QLabel*> m_pictures;
};

} // namespace orvia
