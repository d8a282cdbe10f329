#pragma once
// "操作设置" in two linked steps: first the restrictions of the chosen
// operators on the objects that take restrictions (the restriction setting
// form, embedded), then their operations (the operation setting form,
// embedded). The operation step opens only once every operator has his
// restriction; saving the restrictions leads to it.

#include "framework/forms/TvqRootForm.h"

class QLineEdit;
class QWidget;

namespace orvia {
class TAction;
}

namespace orvia::modules::system {

class TTAQ001_SetLeashForm;
class TTAQ001_SetPopeForm;

class TTAQ001_AllForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ001_AllForm(QWidget* parent = nullptr);

    // Prepares both steps and shows the restriction step; false when the
    // operator declined to set restrictions first (nothing else changes).
    // The excluded operators are not offered by the operation step's choice.
    bool Init(int viewKind, const QString& productNo, const QString& mode, const QString& operators,
              const QString& objectNames, const QString& objects, const QString& restrictableObjects, const QString& excluded = {});

    void ShowLeashStep(); // "约束设置"
    void ShowOperStep();  // "操作设置": refused while an operator lacks his restriction
    bool OnLeashStep() const;

    TTAQ001_SetLeashForm* LeashForm() const { return m_leash; }
    TTAQ001_SetPopeForm* PopeForm() const { return m_pope; }
    TAction* ActSetLeash = nullptr;
    TAction* ActSetOper = nullptr;
    QLineEdit* EditApplyName = nullptr;
    QWidget* PanSet = nullptr;

private:
    void prepareOperStep(const QString& operators);
    void placeStepButtons(bool apply);
    void showStep(bool leash);

    TTAQ001_SetLeashForm* m_leash = nullptr;
    TTAQ001_SetPopeForm* m_pope = nullptr;
    QWidget* m_applyRow = nullptr;
    int m_viewKind = 0;
    QString m_productNo, m_mode, m_operators, m_objectNames, m_objects, m_restrictable, m_excluded;
};

} // namespace orvia::modules::system
