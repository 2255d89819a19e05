// The home clock on the clock panel: the selected city's name and its time now.
#include "screen/TavoForm.h"

#include "clock/HomeClock.h"
#include "platform/Platform.h"
#include "stage/Label.h"
#include "stage/Program.h"
#include "stage/RuntimeError.h"
#include "stage/Scheduler.h"
#include "startup/Module1.h"

void TavoForm::FFM_Reset()
{
    if (m_globals.CityIndex < 0 || m_globals.CityIndex >= int16_t(m_globals.CityTable.size()))
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    const HomeClockText clock = homeClock(m_globals.CityTable[size_t(m_globals.CityIndex)],
                                          program().scheduler().now(), program().platform().timeZoneBias_min());
    FFMLabel->setCaption(clock.city);
    FFMZeit->setCaption(clock.time);
}
