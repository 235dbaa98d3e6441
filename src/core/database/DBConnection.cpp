/*
 * Supplies the cache database's file name, its ordered list of schema statements and the one
 * DatabaseFile object that the rest of the class works through. The first call of file() builds
 * that object from the name and the list. The inline accessors in the header (conn, connect,
 * isReady, filePath, reset and eventDispatcher) forward to it, so they share one connection state.
 * The schema is plain data here: this code runs none of the statements and only fixes their text
 * and order. A change to the list therefore takes effect through the DatabaseFile that receives
 * it, not through schema() itself.
 */
#include "core/database/DBConnection.h"

// The name is part of the schema's contract: CREATE TABLE IF NOT EXISTS leaves an existing table
// as it is, so changing a column's type or constraint in the list has no effect on a file that
// already has the table. Such a change needs a new name here. A new name also means starting with
// empty tables, and this file has no step that copies rows across, so pending rows such as those
// of attendance_log, uploads, upload_job and checklist_score_job stay behind in the old file. This
// is a namespace-scope object built before main, so file() must not be called from another file's
// static initialiser, which could run earlier.
const QString DBConnection::FILE_NAME = QStringLiteral("cache_07022020.sqlite");

// Order matters, because an entry may rely on those before it. Take a file whose child table lacks
// row_digest: the CREATE TABLE does nothing as the table exists, the ALTER TABLE adds the column
// with null in the old rows, and only then can child_row_digest be built on it. With the index
// before the ALTER, SQLite would reject it for naming an unknown column. In a new file the CREATE
// TABLE already has the column, and the ALTER must be skipped, since SQLite has no IF NOT EXISTS
// for ADD COLUMN and reports a duplicate. Put an added column last in its CREATE TABLE too, so
// both kinds of file have the same column order.
QStringList DBConnection::schema()
{
    // No migration: a changed table ships under a new file name. A table added to the list is
    // made in the file as it stands by the schema pass, which runs on any other schema; a
    // column added to a table comes with an ALTER TABLE ... ADD COLUMN entry, which the pass
    // runs only on a file whose table lacks it.
    static const QStringList tables = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS inbox (src VARCHAR NOT NULL, src_id INTEGER NOT NULL, class_id INTEGER, "
                       "child_id INTEGER, last_updated VARCHAR, last_openned VARCHAR, last_sender_id INTEGER, "
                       "ack_required INTEGER, ack_status INTEGER, cutOffDate VARCHAR, posted_date VARCHAR, type VARCHAR, "
                       "is_new INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS child (id INTEGER PRIMARY KEY NOT NULL UNIQUE, name VARCHAR NOT NULL, "
                       "email VARCHAR, password VARCHAR, img VARCHAR NOT NULL, level VARCHAR, created VARCHAR NOT NULL, "
                       "class_id INTEGER NOT NULL, isRoutineCareEnabled INTEGER NOT NULL, "
                       "isELearningEProjectEnabled INTEGER NOT NULL, isEPortfolioEnabled INTEGER NOT NULL, "
                       "isInfantCareEnabled INTEGER NOT NULL, secondaryEmail VARCHAR, dcode_id VARCHAR, center_logo VARCHAR, "
                       "center_referral_url VARCHAR, modules VARCHAR, center_name VARCHAR, center_id VARCHAR, eprojects INTEGER, "
                       "eportfolio INTEGER, elearning INTEGER, useQRCode INTEGER, username VARCHAR, useIDToBC VARCHAR, "
                       "row_digest BLOB)"),
        // row_digest: a digest of the values the roster store wrote (null in rows stored before
        // it was kept), read with the id from the index alone, so that a roster stored again
        // is compared without reading each child's avatar text back.
        QStringLiteral("ALTER TABLE child ADD COLUMN row_digest BLOB"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS child_row_digest ON child (id, row_digest)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS child_class (id INTEGER PRIMARY KEY NOT NULL UNIQUE, child_id INTEGER, "
                       "type_id INTEGER, name VARCHAR, image VARCHAR, teacherInfo VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS announcement (id INTEGER PRIMARY KEY NOT NULL UNIQUE, title VARCHAR, "
                       "content VARCHAR, media VARCHAR, acknowledgement VARCHAR, ack_required INTEGER, last_updated VARCHAR, "
                       "acknowledgement_type VARCHAR, cutOffDate VARCHAR, postedDate VARCHAR)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS news (id INTEGER PRIMARY KEY NOT NULL UNIQUE, title VARCHAR, content VARCHAR, "
            "media VARCHAR, classList VARCHAR, ack_required INTEGER, approve INTEGER, newsDate VARCHAR, "
            "last_updated VARCHAR, acknowledgementType VARCHAR, user_id INT, creator_name VARCHAR, cutOffDate VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS communication (id INTEGER PRIMARY KEY NOT NULL UNIQUE, class_id INTEGER, "
                       "class_name VARCHAR, class_img TEXT, child_id INTEGER, child_name VARCHAR, child_img TEXT, theme VARCHAR, "
                       "creator_id INTEGER, creator_name VARCHAR, creator_img TEXT, creator_type VARCHAR, "
                       "last_sender_name VARCHAR, last_sender_image TEXT, last_message VARCHAR, last_updated VARCHAR, "
                       "last_sender_id INTEGER, teacher_name VARCHAR, is_edit INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS conversation (id INTEGER, MessageId INTEGER, SenderId INTEGER, "
                       "SenderName VARCHAR, Content TEXT, LastUpdated VARCHAR, Approval INTEGER, mdaArr TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS schedule (id INTEGER PRIMARY KEY NOT NULL UNIQUE, category_id INTEGER, "
                       "title VARCHAR, content TEXT, media TEXT, date_time VARCHAR, last_updated VARCHAR, created_date VARCHAR, "
                       "attachment_display_type VARCHAR, img VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS authorisation (id INTEGER PRIMARY KEY NOT NULL UNIQUE, child_id INTEGER, "
                       "name VARCHAR, img VARCHAR, nric VARCHAR, relation VARCHAR, mobile VARCHAR, priority INTEGER, "
                       "country_code INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS routine_care (id INTEGER PRIMARY KEY NOT NULL UNIQUE, child_id INTEGER, "
                       "user_id INTEGER, users_name TEXT, type VARCHAR, menu VARCHAR, meals VARCHAR, consumption VARCHAR, "
                       "time VARCHAR, timeTo VARCHAR, remarks TEXT, thumbUrl VARCHAR, imageUrl VARCHAR, created_date VARCHAR, "
                       "last_updated VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS noticeboard (id INTEGER PRIMARY KEY NOT NULL UNIQUE, category_id INTEGER, "
                       "title VARCHAR, url VARCHAR, created_date VARCHAR, last_updated VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS media (id INTEGER PRIMARY KEY NOT NULL UNIQUE, teacherId INTEGER, "
                       "teacherName VARCHAR, class_id INTEGER, child_id INTEGER, thumbnail_path VARCHAR, file_path VARCHAR, "
                       "file_type VARCHAR, title VARCHAR, description TEXT, shared INTEGER, student_tags TEXT, "
                       "created_date VARCHAR, last_updated VARCHAR, monthYear VARCHAR, rotation INTEGER, approve INTEGER, "
                       "liked INTEGER, likes INTEGER, shares INTEGER, can_rotate INTEGER, category_id INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS push_notification (token VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS attendance_log (id INTEGER PRIMARY KEY AUTOINCREMENT, attlog_id INTEGER, "
                       "child_id INTEGER, teacher_id INTEGER, teacherName VARCHAR, session INTEGER, remark VARCHAR, "
                       "date VARCHAR, time VARCHAR, action VARCHAR, status INTEGER, referenceCode VARCHAR, datetime VARCHAR, "
                       "authWithId INTEGER, authWith VARCHAR, authWithImage VARCHAR)"),
        // A batch's answer finds each sent log by its reference code.
        QStringLiteral("CREATE INDEX IF NOT EXISTS attendance_log_reference ON attendance_log (referenceCode)"),
        // The local ids of pending logs that have gone out in a batch at least once: the server
        // may hold them though no answer said so.
        QStringLiteral("CREATE TABLE IF NOT EXISTS attendance_log_sent (log_id INTEGER PRIMARY KEY NOT NULL UNIQUE)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS attendance (id INTEGER PRIMARY KEY AUTOINCREMENT, child_id INTEGER, "
                       "classIds VARCHAR, childName VARCHAR, img VARCHAR, mode INTEGER, visualcheck VARCHAR, tempcheck VARCHAR, "
                       "student_session INTEGER, date VARCHAR, last_updated VARCHAR, remark VARCHAR, visualCheckItems VARCHAR, "
                       "is_new INTEGER, cardNumber VARCHAR, previousTemp VARCHAR)"),
        // Every statement of a day's save finds the child's row of that day: without this each
        // one reads the rows of every day kept (a day of 10,000 children took 9 s to store).
        QStringLiteral("CREATE INDEX IF NOT EXISTS attendance_child_day ON attendance (child_id, date)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS infant_care (id INTEGER PRIMARY KEY NOT NULL UNIQUE, class_id INTEGER, "
                       "childId INTEGER, childIds VARCHAR, userId INTEGER, userName VARCHAR, userType VARCHAR, category VARCHAR, "
                       "remarks VARCHAR, timeFrom VARCHAR, timeTo VARCHAR, type VARCHAR, texture VARCHAR, amountGiven VARCHAR, "
                       "amountConsumed VARCHAR, menu VARCHAR, meal VARCHAR, consumption VARCHAR, lastFeed VARCHAR, "
                       "wakeUp VARCHAR, lastDiaperChange VARCHAR, time VARCHAR, thumbUrl VARCHAR, imageUrl VARCHAR, "
                       "createdDate VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS class (id INTEGER PRIMARY KEY NOT NULL UNIQUE, name VARCHAR NOT NULL, "
                       "img VARCHAR NOT NULL, isRoutineCareEnabled INTEGER NOT NULL, isInfantCareEnabled INTEGER NOT NULL, "
                       "isPhonicsEnabled INTEGER NOT NULL, isMVTREnabled INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS teacher (id INTEGER PRIMARY KEY NOT NULL UNIQUE, name VARCHAR NOT NULL, "
                       "img VARCHAR NOT NULL, role_id INTEGER, mobile VARCHAR NOT NULL, email VARCHAR NOT NULL, "
                       "distribution_id VARCHAR NOT NULL, center_id VARCHAR NOT NULL, center_name VARCHAR NOT NULL, "
                       "center_logo VARCHAR NOT NULL, dcode_id VARCHAR NOT NULL, created VARCHAR NOT NULL, "
                       "modules VARCHAR NOT NULL, country_code INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS announcement_class (announcement_id INTEGER, class_id INTEGER, "
                       "ack_status INTEGER, viewedDate VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS news_class (news_id INTEGER, class_id INTEGER, last_openned VARCHAR, "
                       "ack_status INTEGER, viewedDate VARCHAR)"),
        // teacher_id: who picked the files (null on groups stored before it was kept).
        QStringLiteral("CREATE TABLE IF NOT EXISTS upload_group (group_id INTEGER PRIMARY KEY NOT NULL UNIQUE, "
                       "class_id INTEGER, dcode_id VARCHAR, month_year VARCHAR, category_id INTEGER, teacher_id INTEGER)"),
        QStringLiteral("ALTER TABLE upload_group ADD COLUMN teacher_id INTEGER"),
        // The last ids given to upload groups and their files, so that no id is given twice
        // whatever the clock says.
        QStringLiteral("CREATE TABLE IF NOT EXISTS upload_seq (name VARCHAR PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"),
        // registering: the server name a file's registration went out under, written before
        // it goes; null until then. A later attempt first looks that name up on the server.
        QStringLiteral("CREATE TABLE IF NOT EXISTS uploads (id INTEGER PRIMARY KEY NOT NULL UNIQUE, group_id INTEGER, "
                       "url VARCHAR, file_type VARCHAR, registering VARCHAR)"),
        QStringLiteral("ALTER TABLE uploads ADD COLUMN registering VARCHAR"),
        // A news item or message job, kept from its queueing until its save succeeded.
        QStringLiteral("CREATE TABLE IF NOT EXISTS upload_job (job_key INTEGER PRIMARY KEY NOT NULL UNIQUE, "
                       "teacher_id INTEGER, mode VARCHAR, state INTEGER, body TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS phonic_month (id INTEGER PRIMARY KEY NOT NULL UNIQUE, title VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS phonic_checklist (id INTEGER PRIMARY KEY NOT NULL UNIQUE, month_id INTEGER, "
                       "class_id INTEGER, title VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS phonics (id INTEGER, checklist_id INTEGER, title VARCHAR, type VARCHAR, "
                       "sound_url VARCHAR, PRIMARY KEY (id, checklist_id))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS phonic_score (id INTEGER PRIMARY KEY NOT NULL UNIQUE, checklist_id INTEGER, "
                       "phonic_id INTEGER, child_id INTEGER, class_id INTEGER, score INTEGER, updated_date VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS phonic_comment (id INTEGER PRIMARY KEY NOT NULL UNIQUE, checklist_id INTEGER, "
                       "child_id INTEGER, class_id INTEGER, owner VARCHAR, comment VARCHAR, created_date VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS phonics_statistics (id INTEGER, checklist_id INTEGER, class_id INTEGER, "
                       "rate_one VARCHAR, rate_two VARCHAR, rate_three VARCHAR, PRIMARY KEY (id, checklist_id))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS phonics_child_statistics (child_id INTEGER, checklist_id INTEGER, "
                       "rate_one VARCHAR, rate_two VARCHAR, rate_three VARCHAR, PRIMARY KEY (child_id, checklist_id))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS phonics_review (id INTEGER, child_id INTEGER, checklist_id INTEGER, "
                       "title VARCHAR, type VARCHAR, sound_url VARCHAR, score INTEGER, "
                       "PRIMARY KEY (id, child_id, checklist_id))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS mvtr_score (id INTEGER PRIMARY KEY NOT NULL UNIQUE, score_id INTEGER, "
                       "checklist_id INTEGER, word_id INTEGER, phrase_id INTEGER, rhyme_id INTEGER, child_id INTEGER, "
                       "class_id INTEGER, score INTEGER, mode INTEGER, updated_date VARCHAR)"),
        // The class-data read groups the scores of one checklist and class.
        QStringLiteral("CREATE INDEX IF NOT EXISTS mvtr_score_checklist_class ON mvtr_score (checklist_id, class_id)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS mvtr_comment (id INTEGER PRIMARY KEY NOT NULL UNIQUE, checklist_id INTEGER, "
                       "child_id INTEGER, class_id INTEGER, owner VARCHAR, comment VARCHAR, created_date VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS mvtr_checklist (id INTEGER PRIMARY KEY NOT NULL UNIQUE, class_id INTEGER, "
                       "title VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS mvtr_section (id INTEGER, mode INTEGER, checklist_id INTEGER, "
                       "PRIMARY KEY (id, checklist_id))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS mvtr (id INTEGER PRIMARY KEY NOT NULL UNIQUE, mvtr_id INTEGER, "
                       "section_id INTEGER, checklist_id INTEGER, title VARCHAR, text VARCHAR, type VARCHAR, texttype INTEGER, "
                       "video_example VARCHAR, pinyin_actual VARCHAR, audio_example VARCHAR, pinyin VARCHAR, "
                       "pinyin_audio VARCHAR, statistics VARCHAR)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS mvtr_child_statistics (child_id INTEGER, checklist_id INTEGER, "
                       "rate_one VARCHAR, rate_two VARCHAR, rate_three VARCHAR, PRIMARY KEY (child_id, checklist_id))"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS mvtr_review (id INTEGER PRIMARY KEY NOT NULL UNIQUE, mvtr_id INTEGER, "
                       "child_id INTEGER, checklist_id INTEGER, title VARCHAR, text VARCHAR, type VARCHAR, texttype INTEGER, "
                       "video_example VARCHAR, pinyin_actual VARCHAR, audio_example VARCHAR, pinyin VARCHAR, "
                       "pinyin_audio VARCHAR, statistics VARCHAR, category VARCHAR, score INTEGER)"),
        // A checklist score kept from before its request goes out until its answer came; one
        // per child, item and mode (a new score of it replaces the one kept).
        QStringLiteral("CREATE TABLE IF NOT EXISTS checklist_score_job (job_key INTEGER PRIMARY KEY NOT NULL UNIQUE, "
                       "module VARCHAR, teacher_id INTEGER, class_id INTEGER, checklist_id INTEGER, child_id INTEGER, "
                       "item_kind INTEGER, item_id INTEGER, mode INTEGER, score INTEGER)"),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS checklist_score_job_slot ON checklist_score_job "
                       "(module, teacher_id, class_id, checklist_id, child_id, item_kind, item_id, mode)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS sent_pdf (id INTEGER PRIMARY KEY NOT NULL UNIQUE, type VARCHAR, "
                       "child_id INTEGER, class_id INTEGER, checklist_id INTEGER, date_published VARCHAR, filename VARCHAR)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS daily_log (id INTEGER PRIMARY KEY NOT NULL UNIQUE, content VARCHAR NOT NULL, "
            "type INTEGER, typeName VARCHAR NOT NULL, postedDateTime VARCHAR NOT NULL, "
            "postedDateTimeFormatted VARCHAR NOT NULL, lastUpdated VARCHAR NOT NULL, teacherId INTEGER, "
            "teacherName VARCHAR NOT NULL, teacherImg VARCHAR NOT NULL, isPublished INTEGER, classes VARCHAR NOT NULL, "
            "attachments VARCHAR NOT NULL, updates VARCHAR NOT NULL, tagged VARCHAR NOT NULL, date VARCHAR NOT NULL, "
            "status INTEGER)"),
    };
    // The list is built on the first call and kept for the life of the process; each call returns
    // a QStringList by value, which shares the same data until someone modifies it, so a caller
    // can change its copy without touching the schema. When adding entries, remember that SQLite
    // refuses ADD COLUMN for a PRIMARY KEY or UNIQUE column, and for a NOT NULL one without a
    // non-null default. A new UNIQUE index fails on a table that already holds duplicates. SQLite
    // also treats nulls as distinct there: two checklist_score_job rows that agree on the other
    // slot columns but have a null mode would both be kept, so writers must fill in every column
    // of checklist_score_job_slot for a score to replace the earlier one.
    return tables;
}

// Gives every caller the same object, which is what makes a transaction opened by one command
// visible to the statements of another: all of them reach the connection through here. Nothing in
// this function opens the database; that is asked for separately through connect(), so listeners
// can be attached to eventDispatcher() first. Calling file() or one of its accessors early is
// therefore enough to create the object but not to make it ready, and isReady() is the way to tell
// the two apart.
DatabaseFile& DBConnection::file()
{
    // A function-local static is constructed once, when control first passes here, and C++ makes
    // that safe even if two threads arrive together; this covers the construction only, not later
    // use of the object from several threads. The three arguments are evaluated just that once, so
    // later calls neither rebuild the schema nor look at FILE_NAME again. The object is destroyed
    // during static destruction, after main has returned, and hence after any application object
    // that is local to main. Code that needs the database closed while the application object
    // still exists has to call reset() before then.
    static DatabaseFile f(QStringLiteral("cache"), FILE_NAME, schema());
    // Returned by reference, never as a copy, so the object's address stays the same for the rest
    // of the process. After reset() closes the file it is still this object that the next
    // connect() opens again, with the name and schema it was constructed with; a test cannot
    // switch to another file or another list by closing and reconnecting. A reference kept by a
    // caller stays valid across that cycle, but must not be used from destructors of static
    // objects that may run after this one has been destroyed.
    return f;
}
