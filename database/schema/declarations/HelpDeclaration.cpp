#include "database/schema/declarations/HelpDeclaration.h"

#include <QByteArray>

namespace orvia::schema::declarations {

const ModuleDeclaration& helpDeclaration()
{
    static const QByteArray handle = QByteArray::number(HelpEditHandle);
    static const ModuleDeclaration declaration{
        .module = "help",
        .tables = {},
        .billKinds = {},
        .objects = {{DeclaredObject::BaseData, "TAF302", "帮助编辑", HelpEditObject}},
        .handles = {},
        .operations = {{HelpEditObject, handle.constData(), 10}},
        // The help classes: the help editor's tabs and the help pages read them here.
        .phrases = {{2163, "对象用途"}, {2164, "操作"}, {2165, "字段(名词)说明"}, {2166, "其它"}},
        .catalogueTexts = {},
        .menu = {},
        .rows = {},
        .demoRows = {},
    };
    return declaration;
}

} // namespace orvia::schema::declarations
