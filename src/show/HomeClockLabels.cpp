// The home clock on the clock panel: the selected city's name and its time now.
#include "show/TavoForm.h"

#include "runtime/controls/Label.h"
#include "runtime/program/Module1.h"
#include "runtime/program/Platform.h"
#include "runtime/program/Program.h"
#include "runtime/program/RuntimeError.h"
#include "runtime/time/Scheduler.h"
#include "worldclock/HomeClock.h"

void TavoForm::FFM_Reset()
{
    if (m_globals.CityIndex < 0 || m_globals.CityIndex >= int16_t(m_globals.CityTable.size()))
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    const HomeClockText clock = homeClock(m_globals.CityTable[size_t(m_globals.CityIndex)], program().scheduler().now(),
                                          program().platform().timeZone().timeZoneBias_min());
    FFMLabel->setCaption(clock.city);
    FFMZeit->setCaption(clock.time);
}
