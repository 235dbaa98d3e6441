#pragma once

// The role ids the server sends (`role_id` of the login reply; the teacher row keeps the same
// number) that change what the app offers. No other value has an effect.
struct TeacherRole {
    enum Id : int {
        // Vets the centre's items, keeps drafts and deletes other teachers' attendance logs.
        CENTRE_ADMINISTRATOR = 3,
        // Deletes other teachers' attendance logs of today.
        LOG_SUPERVISOR = 1,
        // Keeps new news items and messages as drafts.
        DRAFT_WRITER = 9,
    };

    static constexpr bool approves(int roleId) { return roleId == CENTRE_ADMINISTRATOR; }
    static constexpr bool keepsDrafts(int roleId) { return roleId == CENTRE_ADMINISTRATOR || roleId == DRAFT_WRITER; }
    static constexpr bool deletesOthersLogs(int roleId) { return roleId == CENTRE_ADMINISTRATOR || roleId == LOG_SUPERVISOR; }
};
