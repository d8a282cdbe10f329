#pragma once
// The template of simple record windows: `pnlEdit` holds the edit controls,
// `panButton` the buttons 确定 (action `actPost`) and 取消. The window opens
// for a new record (key "-9999"), for a change or for viewing; heirs read and
// write their record in the hooks. A failing check or write is shown and the
// window stays open.

#include "framework/forms/TvqRootForm.h"

class QFrame;
class QPushButton;

namespace orvia {

class TAction;
class TActionList;

class TVQEditDlgFrm : public TvqRootForm {
    Q_OBJECT
public:
    enum Mode : uint8_t { Append = 1, Edit = 2, View = 5 };
    static inline const QString NewKey = QStringLiteral("-9999");

    explicit TVQEditDlgFrm(QWidget* parent = nullptr);

    uint8_t EditMode = 0;
    QString EditKey;

    void OpenForAppend();
    void OpenForEdit(const QString& key);
    void OpenForView(const QString& key);

    QFrame* pnlEdit() const { return m_pnlEdit; }
    QFrame* panButton() const { return m_panButton; }
    QPushButton* btnOK() const { return m_btnOK; }
    QPushButton* btnCancel() const { return m_btnCancel; }
    TAction* actPost() const { return m_actPost; }

protected:
    virtual void LoadEditData() {}
    // In append mode heirs set EditKey to the new record's key.
    virtual void SaveEditData() {}
    virtual bool CheckEditData() { return true; }
    virtual void AfterEditOpen() {}
    virtual void InitNewEditRecord() {}
    virtual void InitEditDialog() {}
    virtual QWidget* GetEditFocusPanel();
    void FocusFirstEdit();
    void FormCreate() override;
    void actPostExecute();

private:
    void open(const QString& key, uint8_t mode);

    QFrame* m_pnlEdit;
    QFrame* m_panButton;
    QPushButton* m_btnOK;
    QPushButton* m_btnCancel;
    TActionList* m_actions;
    TAction* m_actPost;
};

} // namespace orvia
