#pragma once

#include "classes/Teacher.h"
#include "classes/TeacherClass.h"
#include "dailylog/DailyLog.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QHash>
#include <QList>

class ClassItem;
class ImageButton;
class ModuleScreen;
class PictureTile;
class QVBoxLayout;
class SquareTileGrid;

// The tag screen (state 3): the centre's teachers and the children of the log's classes to
// tag, and the teacher's classes to add. The signed-in teacher and the current class cannot
// be taken off. Raises DailyLogEvent ADD_TAG / REMOVE_TAG / ADD_CLASS / REMOVE_CLASS (id),
// SAVE_LOG (the log, publishOrDraft 0 Save or 1 Send) and ClassEvent GET_STUDENT_LIST (a class
// whose roster is wanted) on itself.
class DailyLogTagSelection : public ViewPanel {
    Q_OBJECT
public:
    DailyLogTagSelection(ModuleScreen* screen, QWidget* group, int state);
    void createHeader() override;

    // Fills the screen anew.
    void fill(const DailyLog& log, int updateIndex, const TeacherPtr& me, const TeacherClassPtr& current,
              const QList<TeacherPtr>& teachers, const TeacherClassList& classes);
    // The log as edited by the mediator: the marks and the buttons follow it.
    void setDailyLog(const DailyLog& log);
    const DailyLog& dailyLog() const { return log_; }
    // The roster of a class the log holds is there: its section shows (once).
    void showChildren(const TeacherClassPtr& cls);
    bool showsChildrenOf(int classId) const { return sections_.contains(classId); }
    void clearThumbnailLists();

    // Tiles, for the mediator's tests and screenshots.
    QList<PictureTile*> teacherTiles() const { return teacherTiles_.values(); }
    PictureTile* teacherTile(int id) const { return teacherTiles_.value(id); }
    ClassItem* classTile(int id) const { return classTiles_.value(id); }
    PictureTile* teachersTile() const { return teachersTile_; }
    SquareTileGrid* selectionGrid() const { return grid_; }
    QWidget* childSection(int classId) const { return sections_.value(classId); }
    void tapTeachers();
    void tapTeacher(int id);
    void tapClass(int id);
    void tapChild(int classId, int childId);
    ImageButton* saveButton() const { return save_; }
    ImageButton* sendButton() const { return send_; }

private:
    void raise(const QString& type, int id);
    void buildTeachers();
    void applyRule();
    // A class tile's mark changed to `on` (the current class's is put back).
    void classTapped(int id, bool on);
    // A teacher's tile: the picture (held, else loaded) above the name.
    PictureTile* teacherTile(const TeacherPtr& teacher);

    QVBoxLayout* box_;
    SquareTileGrid* grid_;
    QWidget* teacherSection_ = nullptr;
    QVBoxLayout* sectionsBox_;
    PictureTile* teachersTile_ = nullptr;
    QHash<int, PictureTile*> teacherTiles_;
    QHash<int, ClassItem*> classTiles_;
    QHash<int, QWidget*> sections_;
    QHash<int, QHash<int, QWidget*>> childTiles_;
    DailyLog log_;
    bool hasLog_ = false;
    int updateIndex_ = 0;
    TeacherPtr me_;
    TeacherClassPtr current_;
    QList<TeacherPtr> teachers_;
    TeacherClassList classes_;
    ImageButton* save_ = nullptr;
    ImageButton* send_ = nullptr;
};
