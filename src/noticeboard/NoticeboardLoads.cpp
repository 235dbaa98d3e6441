#include "noticeboard/NoticeboardLoads.h"

NoticeboardEvent NoticeboardDeclaration::ended(const NoticeboardEvent& asked, const QString& type, const QString& message,
                                               int, const FormFields&)
{
    NoticeboardEvent e(type, std::nullopt, asked.searchVars);
    e.message = message;
    return e;
}
