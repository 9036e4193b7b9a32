#include "ui/whatsnew/MacWhatsNewReleaseNotes.h"

namespace {

MacWhatsNewEntry note(const char *title, MacWhatsNewCategory category, const char *symbol, const char *detail)
{
    return {QString::fromUtf8(title), QString::fromUtf8(detail), category, QString::fromUtf8(symbol)};
}

constexpr auto feature = MacWhatsNewCategory::feature;
constexpr auto improvement = MacWhatsNewCategory::improvement;
constexpr auto fix = MacWhatsNewCategory::fix;

} // namespace

const QList<MacWhatsNewDay> &MacWhatsNewReleaseNotes::days()
{
    static const QList<MacWhatsNewDay> table = {

        {QStringLiteral("2026-08-07"),
         QStringLiteral("August 7"),
         {

             note("Quickly add tasks from the sidebar", feature, "folder.badge.plus",
                  "Right-click any project in the sidebar and choose Add Task. A compact window lets you set "
                  "assignees, a due date, Focus, and Pipeline without opening the project first."),

             note("Better personal Pipelines", feature, "arrow.triangle.branch",
                  "Your own Pipeline now keeps the order you give it across devices, and tasks you finish leave it on "
                  "their own.\n\nDrag a task to the top to make it the next thing you work on; everyone on your team "
                  "sees the same order."),

             note("Improved Pipelines on iPhone", improvement, "iphone",
                  "Pipelines on iPhone load faster and let you reorder tasks with a long press, just like on the "
                  "desktop."),

             note("Cleaner web task lists", improvement, "checklist",
                  "Task lists on the web use less space per row, so you see more of your work at once. Due dates and "
                  "assignees line up in their own columns."),

             note("Faster updates across devices", improvement, "bolt",
                  "Changes you make now reach your other devices and your teammates in about a second, even in large "
                  "workspaces."),

         }},

        {QStringLiteral("2026-08-01"),
         QStringLiteral("August 1"),
         {

             note("Recurring tasks", feature, "calendar",
                  "Set a task to repeat daily, weekly, every two weeks, monthly, or yearly. When you complete the "
                  "current task, Zelvor creates the next one with its new due date."),

             note("Calendar event assignees and reminders", feature, "person.2",
                  "Calendar events can now have assignees, and each assignee can get a reminder before the event "
                  "starts."),

             note("Task files on iPhone", feature, "paperclip",
                  "Open, add and remove the files attached to a task from your iPhone. Photos can be attached straight "
                  "from the camera."),

             note("Better iPhone task organization", improvement, "checklist",
                  "Group your tasks on iPhone by project or by due date, and collapse the groups you are not working "
                  "on."),

             note("A smoother iPhone experience", improvement, "iphone",
                  "Scrolling long lists, switching projects and opening tasks on iPhone are all noticeably quicker."),

         }},

        {QStringLiteral("2026-07-16"),
         QStringLiteral("July 16"),
         {

             note("Task files, all in one place", feature, "paperclip",
                  "Every file attached to a task now lives in one Files section of the task, with its size and who "
                  "added it. Drop files onto a task to attach them."),

             note("Due date reminders you control", feature, "calendar",
                  "Choose when you hear about due tasks: the morning of the due date, the day before, or not at all. "
                  "Each person sets their own reminders in Settings."),

             note("Rich text in project notes", improvement, "pencil",
                  "Project notes support headings, lists, bold and links, so longer notes stay easy to read."),

             note("iOS: Assign users with @", feature, "person.2",
                  "While typing a task title on iPhone, type @ and a name to assign the task to that teammate."),

         }},

        {QStringLiteral("2026-05-01"),
         QStringLiteral("May 1"),
         {

             note("Pipeline: a shared team priority list", feature, "arrow.triangle.branch",
                  "The Team Pipeline shows what each person works on next, in the order they will do it. Managers can "
                  "add tasks to anyone's pipeline and reorder them.\n\nEveryone sees the same pipeline, so priorities "
                  "are never a guess.\n\nTasks leave the pipeline when they are completed."),

         }},

        {QStringLiteral("2026-04-29"),
         QStringLiteral("April 29"),
         {

             note("Multi-select on All Tasks", feature, "checkmark.square",
                  "Select several tasks on All Tasks with Shift or Ctrl and change their due date, assignees or "
                  "project in one step."),

         }},

        {QStringLiteral("2026-04-16"),
         QStringLiteral("April 16"),
         {

             note("Calendar event panel (slide-out)", improvement, "calendar",
                  "Clicking a calendar event opens its details in a panel that slides in beside the calendar, so you "
                  "never lose your place in the month."),

             note("Follow ups for your daily check in", feature, "checklist.checked",
                  "Each daily check-in can now list follow ups. They appear at the top of your next check-in until you "
                  "tick them off."),

             note("Edit your own task updates", feature, "pencil",
                  "Made a typo in a status update? You can now edit your own updates; an edited update shows when it "
                  "was changed."),

         }},

        {QStringLiteral("2026-04-07"),
         QStringLiteral("April 7"),
         {

             note("Task activity feed", feature, "waveform.path.ecg",
                  "Every task has an activity feed that lists who changed what and when: new assignees, due dates, "
                  "completions and comments."),

             note("Project milestones: Up next and Completed", feature, "flag",
                  "Milestones are split into Up next and Completed, so the next phase of a project is always the first "
                  "thing you see."),

         }},

        {QStringLiteral("2026-03-31"),
         QStringLiteral("March 31"),
         {

             note("Team check-ins", feature, "checklist.checked",
                  "Check-ins let each teammate share what they did and what comes next. Managers can turn check-ins on "
                  "for the whole organization in Settings.\n\nCheck-ins of the day are listed together, newest first."),

         }},

        {QStringLiteral("2026-03-19"),
         QStringLiteral("March 19"),
         {

             note("Trackers for delivery quotas", feature, "chart.bar",
                  "Trackers count how many deliveries a project made in each cycle and compare them with the quota you "
                  "set, so you see early when a cycle falls behind."),

         }},

        {QStringLiteral("2026-03-18"),
         QStringLiteral("March 18"),
         {

             note("Milestones in hub sidebar", feature, "flag",
                  "Milestones live in the hub sidebar on desktop, below links, notes, and comments. Phases stack "
                  "vertically with newest at top and completed at bottom.\n\nHow to use: Define milestones (e.g. "
                  "Concept, Design, Production, Review), check them off as you go, double-click titles to rename, and "
                  "set due dates."),

             note("Milestones tab on mobile", improvement, "iphone",
                  "On phones, milestones have a tab of their own in the project view, next to tasks and notes."),

         }},

        {QStringLiteral("2026-03-17"),
         QStringLiteral("March 17"),
         {

             note("Project hub in right sidebar", improvement, "sidebar.left",
                  "The project hub moved into a sidebar on the right of the project page, so links, notes and comments "
                  "stay visible while you work through tasks."),

             note("Project comments with @mentions", feature, "waveform.path.ecg",
                  "Comment on a whole project, not only on its tasks, and mention teammates with @ to let them know."),

             note("@mentions in task comments and updates", feature, "bell",
                  "Type @ in a task comment or status update to mention a teammate. They get a notification that takes "
                  "them straight to the task."),

             note("Native context menu on inputs", improvement, "wrench.and.screwdriver",
                  "Text fields now offer the usual Cut, Copy, Paste and spelling suggestions when you right-click "
                  "them."),

             note("Projects land in the right section", fix, "folder.badge.plus",
                  "A new project created from a sidebar section now appears in that section instead of at the bottom "
                  "of the list."),

         }},

        {QStringLiteral("2026-03-16"),
         QStringLiteral("March 16"),
         {

             note("Project hub", feature, "rectangle.topthird.inset.filled",
                  "Each project has a hub that gathers its links, notes and comments in one place, above the task "
                  "list."),

             note("Simplified project header", improvement, "sidebar.left",
                  "The project header shows only the project's name, icon and members; everything else moved into the "
                  "hub."),

             note("Latest status on collapsed tasks", feature, "waveform.path.ecg",
                  "Collapsed tasks show their latest status update underneath the title, so you can follow progress "
                  "without opening them."),

             note("Task links section", feature, "link",
                  "Add links to a task, such as a design file or a document, and open them with one click."),

             note("Lucide icons for projects", improvement, "paintpalette",
                  "Choose from hundreds of new icons for your projects, or keep using an emoji."),

             note("Drag projects by their icon", improvement, "line.3.horizontal",
                  "Reorder projects in the sidebar by dragging their icon; clicking the name still opens the project."),

             note("Sidebar alignment", improvement, "sidebar.left",
                  "Icons, names and counts in the sidebar line up exactly, however long a project's name is."),

             note("Section header redesign", improvement, "chevron.up.chevron.down",
                  "Section headers are quieter and collapse with a click anywhere on the header."),

             note("External badge on org sections", improvement, "person.2",
                  "Sections shared with another organization carry an External badge, so you always know who can see "
                  "them."),

         }},

        {QStringLiteral("2026-03-12"),
         QStringLiteral("March 12"),
         {

             note("Browser notifications", feature, "desktopcomputer",
                  "Allow notifications in your browser to hear about new assignments and mentions even when Zelvor is "
                  "in a background tab."),

             note("Live updates across the app", feature, "bolt",
                  "Tasks, projects and comments update live as your teammates change them. No more reloading to see "
                  "the latest."),

             note("Seen indicators for comments and updates", feature, "bell",
                  "Comments and status updates show whether the people they concern have seen them."),

             note("Pending subtasks on task headers", feature, "checklist",
                  "A task with open subtasks shows how many are left right in its header."),

             note("Unseen comment reminders", feature, "bell",
                  "A small dot marks tasks with comments you have not read yet."),

             note("Real-time notification toasts", feature, "bolt",
                  "New notifications appear as a short toast in the corner while you work; click one to go to its "
                  "task."),

             note("Live notification updates", feature, "bell",
                  "The notification list updates by itself as new notifications arrive."),

             note("External members section in Assign To", improvement, "person.2",
                  "The Assign To menu lists members of other organizations in a section of their own."),

             note("Wider Move To Project menu", improvement, "arrow.right",
                  "The Move To Project menu is wider, so long project names are no longer cut off."),

             note("Mobile task actions modal", feature, "iphone",
                  "On phones, a long press on a task opens its actions: complete, move, assign and delete."),

             note("External organization badges", feature, "person.2",
                  "People from other organizations carry a badge with their organization's name wherever they appear."),

             note("Move projects between sidebar sections", improvement, "folder",
                  "Drag a project onto another section of the sidebar to move it there."),

             note("Click notifications to go to project", feature, "bell",
                  "Clicking a notification about a project opens that project."),

             note("Mark all as read in notifications", improvement, "bell",
                  "Clear every unread notification at once with Mark all as read."),

             note("Larger notifications dropdown on desktop", improvement, "bell",
                  "The notifications dropdown is taller on desktop and shows more of each notification."),

         }},

        {QStringLiteral("2026-03-11"),
         QStringLiteral("March 11"),
         {

             note("External member handling in tasks", improvement, "person.2",
                  "Tasks assigned to members of other organizations now show their names and avatars correctly "
                  "everywhere."),

         }},

        {QStringLiteral("2026-03-10"),
         QStringLiteral("March 10"),
         {

             note("Ping assignees", feature, "bell",
                  "Send a gentle reminder to a task's assignees with Ping. They get a notification that takes them to "
                  "the task."),

             note("Delete projects", feature, "trash",
                  "Managers can delete a project for good, with its tasks and files, after confirming the project's "
                  "name."),

             note("Subtasks and notes", feature, "checklist",
                  "Break a task into subtasks and keep longer notes with it. Subtasks can be ticked off one by one."),

             note("Security and performance improvements", improvement, "lock.shield",
                  "Sign-in sessions are renewed more safely, and large workspaces open faster."),

         }},

        {QStringLiteral("2026-03-09"),
         QStringLiteral("March 9"),
         {

             note("Redesigned invitation flow", feature, "person.2",
                  "Inviting a teammate takes one step: enter their e-mail address and choose their role. They get an "
                  "invitation that signs them straight in."),

             note("Richer notifications", improvement, "bell",
                  "Notifications now say who did what, and on which task and project."),

             note("Confirmation dialogs for removals", improvement, "lock.shield",
                  "Removing a member, a project or a section now asks you to confirm first."),

             note("Dashboard overhaul", feature, "square.grid.2x2",
                  "The dashboard shows your overdue tasks, what is due this week and your team's latest updates at a "
                  "glance."),

             note("This Week view includes next week", improvement, "calendar",
                  "This Week now also lists what is due next week, so you can plan ahead."),

             note("External collaboration features", feature, "person.2",
                  "Share a project with people from another organization and work on its tasks together."),

             note("Focus tasks on calendar", feature, "calendar",
                  "Tasks in your focus list appear on the calendar on their due dates."),

             note("Task interaction polish", improvement, "sparkles",
                  "Completing, moving and renaming tasks feels quicker, with small animations that show what changed."),

         }},

        {QStringLiteral("2026-03-08"),
         QStringLiteral("March 8"),
         {

             note("Updates on tasks", feature, "pencil",
                  "Post a short status update on a task to let everyone know where it stands. The latest update shows "
                  "in task lists."),

             note("Improved drag and drop", improvement, "wrench.and.screwdriver",
                  "Dragging tasks between lists and projects is smoother and shows where the task will land."),

             note("This Week filter", feature, "calendar",
                  "A new This Week filter lists every task due this week, grouped by day."),

         }},

        {QStringLiteral("2026-03-07"),
         QStringLiteral("March 7"),
         {

             note("Dashboard as home", improvement, "square.grid.2x2",
                  "The dashboard is now the first page you see after signing in."),

         }},

        {QStringLiteral("2026-03-06"),
         QStringLiteral("March 6"),
         {

             note("Calendar improvements", improvement, "calendar",
                  "The calendar loads faster, shows more events per day and remembers the month you looked at last."),

             note("Cross-org invite flow", fix, "person.2",
                  "Invitations to people who already belong to another organization now arrive and can be accepted."),

             note("Team calendar and team focus in sidebar", feature, "star",
                  "The sidebar links to the team calendar and to your team's focus tasks."),

         }},

        {QStringLiteral("2026-03-05"),
         QStringLiteral("March 5"),
         {

             note("Calendar and All Tasks views", feature, "calendar",
                  "See every task on a calendar by due date, or in one list on All Tasks."),

             note("Focus count in sidebar", improvement, "star",
                  "The sidebar now shows a badge with the number of tasks in your focus list."),

             note("Infrastructure fixes", fix, "wrench.and.screwdriver",
                  "We fixed several problems that could make pages load slowly or fail to load at busy times."),

         }},

    };
    return table;
}

bool MacWhatsNewReleaseNotes::hasUnread(const QString &lastReadDate)
{
    return lastReadDate.isEmpty() || lastReadDate < newestReleaseDate;
}
