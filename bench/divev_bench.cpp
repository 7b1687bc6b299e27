// divev's model run: the daily step alone, on the model state with no screen, against
// the whole run on the in-memory console (dialogue, "Please wait", the year and day
// counters on screen, statement checks, tables, chart), both per simulated day; and the
// memory of the per-year records for 1,000,000 prognosis years.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "divev.h"
#include "migration_model.h"
#include "runtime.h"
#include "script_host.h"
#include "transcript_lib.h"

namespace {

benchmark::State* g_state = nullptr;
float g_years = 0;

// Runs `routine` as the program on the in-memory console (its statements need one).
void RunAsProgram(void (*routine)()) {
  std::string out;
  con::ScriptHost host(con::ParseKeyScript(""), out);
  con::Runtime rt;
  con::RunProgram(rt, routine, divev::kParameterList, host);
}

// The year and day loops of the model run with the daily step, nothing on the screen.
void BareModelRun() {
  benchmark::State& state = *g_state;
  float soilType = 1;
  for (auto _ : state) {
    divev::MigrationState m;
    m.depositDensity = 200;
    divev::SetUpModelRun(m, soilType);
    for (m.yearIndex = 1; m.yearIndex <= g_years; m.yearIndex = m.yearIndex + 1)
      for (m.dayOfYear = 1; m.dayOfYear <= 365; m.dayOfYear = m.dayOfYear + 1) divev::DailyStep(m);
    benchmark::DoNotOptimize(m.soilTotal);
  }
}

double Days(float prognosisYears) { return 365.0 * (prognosisYears + 1); }

void SetPerDay(benchmark::State& state, double days) {
  // Seconds per simulated day (shown with its SI prefix, e.g. "250n").
  state.counters["per_day"] = benchmark::Counter(days, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_DailyStepBare(benchmark::State& state) {
  g_state = &state;
  g_years = static_cast<float>(state.range(0)) + 1;
  RunAsProgram(&BareModelRun);
  SetPerDay(state, Days(static_cast<float>(state.range(0))));
}
BENCHMARK(BM_DailyStepBare)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole program: answers, an Enter at every pause prompt, one at the chart, a key at
// the end prompt.
void BM_WholeRun(benchmark::State& state) {
  int years = static_cast<int>(state.range(0));
  int pauses = (years + 9) / 10 + 1;
  std::string script = "1\n1\n200\n" + std::to_string(years) + "\n" + std::string(pauses + 1, '\n') + "x";
  for (auto _ : state) {
    con::TranscriptResult r = con::RunTranscript("divev", script);
    if (r.exitCode != 0 || r.output.find("waiting for end") == std::string::npos) {
      state.SkipWithError("the run did not reach the end prompt");
      break;
    }
    benchmark::DoNotOptimize(r.output.data());
  }
  SetPerDay(state, Days(static_cast<float>(years)));
}
// The dialogue, the screens and the chart cost about a millisecond a run: per day they
// weigh on 10 years, hardly on 1000.
BENCHMARK(BM_WholeRun)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The day line of the progress display alone, as the day loop prints it (mode 9, the
// number changing every call): what the console's printing costs per simulated day.
void DayLines() {
  benchmark::State& state = *g_state;
  con::SetScreenMode(9);
  float day = 1;
  for (auto _ : state) {
    divev::ShowDayLine(day);
    day = day < 365 ? day + 1 : 1;
  }
}

void BM_DayLine(benchmark::State& state) {
  g_state = &state;
  RunAsProgram(&DayLines);
}
BENCHMARK(BM_DayLine);

// The per-year records for 1,000,000 prognosis years, filled as the year loop fills them
// (every row written once), and the peak resident memory of the process then.
long MaxRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Resident memory now, in KiB.
long RssKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long g_rssGrowth = 0;
void FillRecords() {
  long before = RssKiB();
  float modelYears = 1000001;
  divev::YearRecords records(modelYears);
  divev::MigrationState m;
  float soilType = 1;
  m.depositDensity = 200;
  divev::SetUpModelRun(m, soilType);
  for (m.yearIndex = 1; m.yearIndex <= 2; m.yearIndex = m.yearIndex + 1)
    for (m.dayOfYear = 1; m.dayOfYear <= 365; m.dayOfYear = m.dayOfYear + 1) divev::DailyStep(m);
  for (m.yearIndex = 2; m.yearIndex <= modelYears; m.yearIndex = m.yearIndex + 1) divev::RecordProfile(m, records);
  benchmark::DoNotOptimize(records.totalOnDate(modelYears));
  g_rssGrowth = RssKiB() - before;
}

void BM_RecordsMemoryMillionYears(benchmark::State& state) {
  for (auto _ : state) RunAsProgram(&FillRecords);
  state.counters["peak_rss_MiB"] = static_cast<double>(MaxRssKiB()) / 1024.0;  // of the whole process
  state.counters["growth_MiB"] = static_cast<double>(g_rssGrowth) / 1024.0;
  state.counters["bytes_per_year"] = static_cast<double>(g_rssGrowth) * 1024.0 / 1e6;
}
BENCHMARK(BM_RecordsMemoryMillionYears)->Iterations(1)->Unit(benchmark::kMillisecond);

// Prints, after the table, how much the whole run costs per day against the bare step.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto it = run.counters.find("per_day");
      if (it == run.counters.end()) continue;
      // The median of repetitions when there are any, else the single run.
      std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Iteration && !perDay_.count(name)) perDay_[name] = it->second.value * 1e9;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") perDay_[name] = it->second.value * 1e9;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* years : {"10", "100", "1000"}) {
      std::string bare = std::string("BM_DailyStepBare/") + years;
      std::string whole = std::string("BM_WholeRun/") + years;
      if (perDay_.count(bare) && perDay_.count(whole))
        std::printf("whole run / bare step, %s years: %.0f ns / %.0f ns per day = %.2f\n", years,
                    perDay_[whole], perDay_[bare], perDay_[whole] / perDay_[bare]);
    }
  }

 private:
  std::map<std::string, double> perDay_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
