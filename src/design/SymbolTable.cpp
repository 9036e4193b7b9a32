/*
 * Looks up the Material Icons glyph drawn for a symbol name. The names and code points sit in a
 * constexpr array. table() copies them into a hash once, on first use, and both glyph and names
 * read that hash. Matching is exact and case-sensitive, and several names can share one glyph, as
 * "bolt" and "bolt.fill" do.
 */
#include "design/SymbolTable.h"

#include <QtCore/QHash>

namespace {

// One array element: a UTF-16 name literal and the code point of the glyph drawn for it.
struct SymbolEntry {
    const char16_t *name;
    // The code point is a single UTF-16 unit, so only code points in the Basic Multilingual Plane
    // fit, and each becomes one QChar.
    char16_t codepoint;
};

// Symbol names as the views spell them, each with the Material Icons glyph drawn for it (the
// icon's own name in the comment).
constexpr SymbolEntry entries[] = {
    {u"airplane", 0xE539},                              // flight
    {u"archivebox", 0xE149},                            // archive
    {u"arrow.clockwise", 0xE5D5},                       // refresh
    {u"arrow.down", 0xE5DB},                            // arrow_downward
    {u"arrow.down.circle", 0xF181},                     // arrow_circle_down
    {u"arrow.right", 0xE5C8},                           // arrow_forward
    {u"arrow.triangle.2.circlepath", 0xE627},           // sync
    {u"arrow.triangle.branch", 0xE0B6},                 // call_split
    {u"arrow.turn.down.right", 0xE5DA},                 // subdirectory_arrow_right
    {u"arrow.up", 0xE5D8},                              // arrow_upward
    {u"arrow.uturn.backward", 0xE166},                  // undo
    {u"arrow.uturn.backward.circle", 0xE166},           // undo
    {u"bag.fill", 0xF1CC},                              // shopping_bag
    {u"bell", 0xE7F5},                                  // notifications_none
    {u"bell.badge", 0xE7F7},                            // notifications_active
    {u"bell.badge.fill", 0xE7F7},                       // notifications_active
    {u"bell.fill", 0xE7F4},                             // notifications
    {u"bell.slash", 0xE7F6},                            // notifications_off
    {u"bicycle", 0xEB29},                               // pedal_bike
    {u"bolt", 0xEA0B},                                  // bolt
    {u"bolt.fill", 0xEA0B},                             // bolt
    {u"bolt.horizontal", 0xEC1C},                       // electric_bolt
    {u"bolt.horizontal.fill", 0xEC1C},                  // electric_bolt
    {u"bolt.slash.fill", 0xE3E6},                       // flash_off
    {u"book.fill", 0xEA19},                             // menu_book
    {u"box.truck.fill", 0xE558},                        // local_shipping
    {u"briefcase", 0xE943},                             // work_outline
    {u"briefcase.fill", 0xE8F9},                        // work
    {u"bubble.left", 0xE0CB},                           // chat_bubble_outline
    {u"building.2", 0xE7EE},                            // domain
    {u"building.2.fill", 0xEA40},                       // apartment
    {u"building.columns.fill", 0xE84F},                 // account_balance
    {u"bus.fill", 0xE530},                              // directions_bus
    {u"calendar", 0xE935},                              // calendar_today
    {u"calendar.badge.clock", 0xF1BB},                  // pending_actions
    {u"calendar.badge.exclamationmark", 0xE615},        // event_busy
    {u"calendar.badge.minus", 0xE615},                  // event_busy
    {u"calendar.badge.plus", 0xE742},                   // edit_calendar
    {u"calendar.day.timeline.left", 0xE8ED},            // view_day
    {u"camera.fill", 0xE412},                           // photo_camera
    {u"car.fill", 0xE531},                              // directions_car
    {u"cart.fill", 0xE8CC},                             // shopping_cart
    {u"chart.bar", 0xF20C},                             // leaderboard
    {u"chart.bar.badge.plus", 0xEF3C},                  // addchart
    {u"chart.bar.fill", 0xE26B},                        // bar_chart
    {u"chart.line.uptrend.xyaxis", 0xE8E5},             // trending_up
    {u"checklist", 0xE6B1},                             // checklist
    {u"checklist.checked", 0xF0C5},                     // fact_check
    {u"checkmark", 0xE5CA},                             // check
    {u"checkmark.circle", 0xE92D},                      // check_circle_outline
    {u"checkmark.circle.fill", 0xE86C},                 // check_circle
    {u"checkmark.seal", 0xEF76},                        // verified
    {u"checkmark.seal.fill", 0xEF76},                   // verified
    {u"checkmark.square", 0xE834},                      // check_box
    {u"chevron.down", 0xE5CF},                          // expand_more
    {u"chevron.left", 0xE5CB},                          // chevron_left
    {u"chevron.right", 0xE5CC},                         // chevron_right
    {u"chevron.up", 0xE5CE},                            // expand_less
    {u"chevron.up.chevron.down", 0xE5D7},               // unfold_more
    {u"circle", 0xE836},                                // radio_button_unchecked
    {u"circle.righthalf.filled", 0xEB37},               // contrast
    {u"clipboard", 0xE14F},                             // content_paste
    {u"clock", 0xE8B5},                                 // schedule
    {u"cloud.rain.fill", 0xEBDB},                       // thunderstorm
    {u"cross.case.fill", 0xF109},                       // medical_services
    {u"cross.fill", 0xE548},                            // local_hospital
    {u"desktopcomputer", 0xE30A},                       // computer
    {u"doc", 0xE24D},                                   // insert_drive_file
    {u"doc.on.doc", 0xE14D},                            // content_copy
    {u"doc.text", 0xEF42},                              // article
    {u"doc.text.fill", 0xE873},                         // description
    {u"dollarsign", 0xE227},                            // attach_money
    {u"dumbbell.fill", 0xEB43},                         // fitness_center
    {u"ellipsis", 0xE5D3},                              // more_horiz
    {u"ellipsis.circle", 0xE5D3},                       // more_horiz
    {u"envelope.fill", 0xE0BE},                         // email
    {u"envelope.open", 0xE151},                         // drafts
    {u"exclamationmark.circle.fill", 0xE000},           // error
    {u"exclamationmark.triangle", 0xF083},              // warning_amber
    {u"exclamationmark.triangle.fill", 0xE002},         // warning
    {u"eye", 0xE8F4},                                   // visibility
    {u"eye.slash", 0xE8F5},                             // visibility_off
    {u"film.fill", 0xE02C},                             // movie
    {u"flag", 0xE16E},                                  // outlined_flag
    {u"flag.checkered", 0xF06E},                        // sports_score
    {u"flag.slash", 0xE153},                            // flag
    {u"flame.fill", 0xEF55},                            // local_fire_department
    {u"folder", 0xE2C8},                                // folder_open
    {u"folder.badge.plus", 0xE2CC},                     // create_new_folder
    {u"folder.badge.questionmark", 0xEB83},             // folder_off
    {u"folder.fill", 0xE2C7},                           // folder
    {u"fork.knife", 0xE56C},                            // restaurant
    {u"gamecontroller.fill", 0xEA28},                   // sports_esports
    {u"gearshape", 0xE8B8},                             // settings
    {u"gearshape.fill", 0xE8B8},                        // settings
    {u"gift.fill", 0xE8F6},                             // card_giftcard
    {u"globe", 0xE80B},                                 // public
    {u"globe.americas", 0xE80B},                        // public
    {u"graduationcap.fill", 0xE80C},                    // school
    {u"hammer", 0xEA59},                                // hardware
    {u"hammer.fill", 0xEA59},                           // hardware
    {u"heart.fill", 0xE87D},                            // favorite
    {u"hourglass", 0xE88B},                             // hourglass_empty
    {u"house", 0xE88A},                                 // home
    {u"house.fill", 0xE88A},                            // home
    {u"iphone", 0xE32C},                                // smartphone
    {u"key.fill", 0xE0DA},                              // vpn_key
    {u"laptopcomputer", 0xE31E},                        // laptop
    {u"lightbulb.fill", 0xE0F0},                        // lightbulb
    {u"line.3.horizontal", 0xE25D},                     // drag_handle
    {u"link", 0xE157},                                  // link
    {u"list.bullet", 0xE241},                           // format_list_bulleted
    {u"list.number", 0xE242},                           // format_list_numbered
    {u"lock.fill", 0xE897},                             // lock
    {u"lock.shield", 0xE32A},                           // security
    {u"magnifyingglass", 0xE8B6},                       // search
    {u"megaphone", 0xEF49},                             // campaign
    {u"megaphone.fill", 0xEF49},                        // campaign
    {u"message", 0xE0CB},                               // chat_bubble_outline
    {u"mic.fill", 0xE029},                              // mic
    {u"moon.fill", 0xE51C},                             // dark_mode
    {u"music.note", 0xE405},                            // music_note
    {u"note.text", 0xF1FC},                             // sticky_note_2
    {u"paintbrush.fill", 0xE3AE},                       // brush
    {u"paintpalette", 0xE40A},                          // palette
    {u"paintpalette.fill", 0xE40A},                     // palette
    {u"paperclip", 0xE226},                             // attach_file
    {u"paperplane.fill", 0xE163},                       // send
    {u"pencil", 0xE3C9},                                // edit
    {u"photo", 0xE3F4},                                 // image
    {u"person.2", 0xE7EF},                              // group
    {u"person.badge.key", 0xEF3D},                      // admin_panel_settings
    {u"person.badge.minus", 0xEF66},                    // person_remove
    {u"person.badge.plus", 0xE7FE},                     // person_add
    {u"person.crop.circle", 0xE853},                    // account_circle
    {u"person.crop.circle.badge.checkmark", 0xE174},    // how_to_reg
    {u"person.crop.circle.badge.minus", 0xEF66},        // person_remove
    {u"person.crop.circle.badge.plus", 0xEA4D},         // person_add_alt
    {u"person.crop.circle.badge.questionmark", 0xE94C}, // contact_support
    {u"person.crop.circle.badge.xmark", 0xE510},        // person_off
    {u"person.crop.circle.fill", 0xE853},               // account_circle
    {u"person.fill", 0xE7FD},                           // person
    {u"person.line.dotted.person.fill", 0xE7FC},        // people_outline
    {u"pin.fill", 0xF10D},                              // push_pin
    {u"plus", 0xE145},                                  // add
    {u"plus.square.on.square", 0xE02E},                 // library_add
    {u"point.3.connected.trianglepath.dotted", 0xE9F4}, // hub
    {u"puzzlepiece.fill", 0xE87B},                      // extension
    {u"questionmark.circle", 0xE8FD},                   // help_outline
    {u"rectangle.3.group", 0xE871},                     // dashboard
    {u"rectangle.compress.vertical", 0xE5D6},           // unfold_less
    {u"rectangle.expand.vertical", 0xE5D7},             // unfold_more
    {u"rectangle.portrait.and.arrow.right", 0xE9BA},    // logout
    {u"rectangle.topthird.inset.filled", 0xE069},       // web_asset
    {u"repeat", 0xE040},                                // repeat
    {u"return", 0xE31B},                                // keyboard_return
    {u"ruler.fill", 0xE41C},                            // straighten
    {u"shield.fill", 0xE9E0},                           // shield
    {u"shippingbox.fill", 0xE1A1},                      // inventory_2
    {u"sidebar.left", 0xF114},                          // view_sidebar
    {u"sparkles", 0xE65F},                              // auto_awesome
    {u"square.grid.2x2", 0xE9B0},                       // grid_view
    {u"star", 0xE83A},                                  // star_border
    {u"star.fill", 0xE838},                             // star
    {u"sun.max.fill", 0xE430},                          // wb_sunny
    {u"tablecells", 0xE265},                            // table_chart
    {u"target", 0xE8E1},                                // track_changes
    {u"testtube.2", 0xEA4B},                            // science
    {u"textformat.size", 0xE245},                       // format_size
    {u"trash", 0xE92E},                                 // delete_outline
    {u"tray", 0xE156},                                  // inbox
    {u"tray.full", 0xE97F},                             // all_inbox
    {u"trophy.fill", 0xEA23},                           // emoji_events
    {u"waveform", 0xE1B8},                              // graphic_eq
    {u"waveform.path", 0xE1B8},                         // graphic_eq
    {u"waveform.path.ecg", 0xEAA2},                     // monitor_heart
    {u"wrench.and.screwdriver", 0xF10B},                // handyman
    {u"wrench.and.screwdriver.fill", 0xF10B},           // handyman
    {u"wrench.fill", 0xE869},                           // build
    {u"xmark", 0xE5CD},                                 // close
};

const QHash<QString, QChar> &table()
{
    // This static is filled by a lambda: it is built once on the first call, and C++ guarantees a
    // single initialisation even if calls race.
    static const QHash<QString, QChar> glyphs = [] {
        QHash<QString, QChar> result;
        // Reserving room for every entry up front avoids rehashing while the hash fills.
        result.reserve(std::size(entries));
        for (const SymbolEntry &entry : entries)
            result.insert(QString::fromUtf16(entry.name), QChar(entry.codepoint));
        return result;
    }();
    return glyphs;
}

} // namespace

namespace symbol_table {

std::optional<QChar> glyph(const QString &symbolName)
{
    // There is no lowercasing or trimming here, so the name must be spelled exactly as in the
    // array.
    const auto found = table().constFind(symbolName);
    // An unknown name gives nullopt, which leaves the caller to choose what to draw instead.
    if (found == table().constEnd())
        return std::nullopt;
    return *found;
}

QStringList names()
{
    // keys() lists each name once but in the hash's unspecified order, so callers must sort the
    // list if order matters.
    return table().keys();
}

} // namespace symbol_table
