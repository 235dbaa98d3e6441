#include "noticeboard/NoticeboardLoads.h"

NoticeboardEvent NoticeboardDeclaration::ended(const NoticeboardEvent& asked, const QString& type, const QString& message,
                                               int classId, const FormFields&)
{
    // The class it loaded: the screen leaves alone the ending of a class switched away from.
    QVariantMap vars = asked.searchVars;
    vars.insert(QStringLiteral("classId"), classId);
    NoticeboardEvent e(type, std::nullopt, vars);
    e.message = message;
    return e;
}
