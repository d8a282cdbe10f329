#pragma once
// "设置消息类型": the message types in use as a check list of which one line
// at most is ticked; the message edit form carries it as its type panel.

#include "modules/messages/forms/TVQInfoRootForm.h"

#include <QStringList>

class QListWidget;

namespace orvia::modules::messages {

class TSetInfoTypeForm : public TVQInfoRootForm {
    Q_OBJECT
public:
    explicit TSetInfoTypeForm(QWidget* parent = nullptr);

    void LoadTypes(TADOConnection& connection);
    // Ticks the type's line alone (none when the type is not in use).
    void SelectType(const QString& typeNo);
    // The ticked type, empty when none; its name.
    QString GetSelectedType() const;
    QString SelectedName() const;
    QStringList TypeNames() const;
    void SetChecked(int line, bool on);
    // "消息类型编码设置": the types' code table, then the list again with the same type ticked.
    void EditTypes();

    QListWidget* TypeList = nullptr;

private:
    bool m_setting = false;
};

} // namespace orvia::modules::messages
