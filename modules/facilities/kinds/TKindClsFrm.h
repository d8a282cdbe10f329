#pragma once
// "分类设置 编辑窗": a facility class added under a node of the kind-and-class
// tree, or edited and moved within its kind. Its name and short name are
// required and held by no other class of the kind; its paths, and those of
// the classes below it, follow its place; a class is not moved below
// itself, and no class is added where facilities stand already.

#include "framework/forms/TvqDialog.h"

class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::facilities {

class TKindClsFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TKindClsFrm(QWidget* parent = nullptr);

    enum class Mode { New, Edit };
    // A new class under the node (a class, or "Kind" and a kind number).
    void PrepareNew(const QString& parentNode);
    // The class as stored, to be edited.
    void PrepareEdit(const QString& classNo);
    // "确定": checks and saves; an empty text, else the refusal shown (the dialog stays open).
    QString Save();

    const QString& ClsNo() const { return m_cls; }
    const QString& KindNo() const { return m_kind; }
    TvqLookUpComboBox2* ParentClsNo() const { return m_parent; }
    QLineEdit* KindClstName() const { return m_name; }
    QLineEdit* KindClstCode() const { return m_code; }
    QLineEdit* ListSn() const { return m_order; }

private:
    void parentChanged();
    void suggestListSn();
    QString node() const;

    Mode m_mode = Mode::New;
    QString m_cls, m_kind;
    TvqLookUpComboBox2* m_parent = nullptr;
    QLineEdit *m_name = nullptr, *m_code = nullptr, *m_order = nullptr;
};

} // namespace orvia::modules::facilities
