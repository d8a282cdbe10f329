#pragma once
// Rich edits get a context menu of "全选", "剪切", "复制" and "粘贴" after the
// items the form gives the control; a read-only one offers only "全选" and
// "复制". The style is a child of the control and lives as long as it does.

#include <QObject>

class QMenu;
class QTextEdit;

namespace orvia {

class TCustomRichEditStyle : public QObject {
    Q_OBJECT
public:
    explicit TCustomRichEditStyle(QTextEdit* edit);
    // The menu the control shows: the control's own actions, a separator and
    // the four editing items (cut and paste only when it is editable).
    QMenu* BuildMenu(QWidget* parent) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextEdit* m_edit;
};

TCustomRichEditStyle* CreateRichEditStyle(QTextEdit* edit);

} // namespace orvia
