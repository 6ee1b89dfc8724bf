/*
 * Maps the calendar's day list to its data field and checks what was read, reporting problems
 * under the path of the offending element and changing nothing.
 */
#include "rewards/daily_calendar.h"

namespace Brightwick::Casual::SDK {

using Platform::DataFieldContext;
using Platform::PointerScope;

YEWFIELD_RECORD(DailyCalendar) {
  record.Field("Days", &DailyCalendar::Days);
  record.Check([](const DailyCalendar& calendar, DataFieldContext& ctx) {
    PointerScope days(ctx, "Days");
    if (calendar.Days.empty()) {
      ctx.Report("the calendar is empty: no daily reward could be given");
      return;
    }
    for (size_t i = 0; i < calendar.Days.size(); ++i) {
      const DailyRewardEntity& day = calendar.Days[i];
      PointerScope element(ctx, i);
      // A skin day with Value 9 is reported and one with 10 passes; a coin day may give 0.
      if (day.isSkin && day.Value < 10) {
        PointerScope at(ctx, "Value");
        ctx.Report("skin index " + std::to_string(day.Value) + " is below 10: no skin has that index");
      } else if (!day.isSkin && day.Value < 0) {
        PointerScope at(ctx, "Value");
        ctx.Report(std::to_string(day.Value) + " coins would take coins away; give 0 or more");
      }
      // Tested apart from the chain above, so one skin day can produce two reports; coin days
      // never pay this value.
      if (day.isSkin && day.AlternativeValue < 0) {
        PointerScope at(ctx, "AlternativeValue");
        ctx.Report(std::to_string(day.AlternativeValue) + " coins would take coins away; give 0 or more");
      }
    }
  });
}

}  // namespace Brightwick::Casual::SDK
