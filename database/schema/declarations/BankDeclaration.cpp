#include "database/schema/declarations/BankDeclaration.h"

namespace orvia::schema::declarations {

const ModuleDeclaration& bankDeclaration()
{
    static const ModuleDeclaration declaration{
        .module = "bank",
        .tables = {"TCB011", "TCB012", "TAC035", "TCB033"},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
