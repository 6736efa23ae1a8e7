import { describe, expect, it } from "vitest";
import { DEFAULT_REPORT_FILTER } from "../../logic/catalogues";
import { closedTrade, trade } from "../../logic/testFixtures";
import { filterJournalTrades, filterReportTrades } from "./filters";

const open = trade({ id: "a", code: "BBRI", company: "Bank Rakyat", buyDate: "2024-05-31", styleId: "swing", emotion: "FOMO" });
const evaluated = closedTrade(1200, { id: "b", code: "BBCA", buyDate: "2024-06-01", setupName: "Breakout", strategy: "Breakout" });
const pending = closedTrade(900, { id: "c", code: "TLKM", buyDate: "2024-06-02", lessons: "", desStatus: "SYARIAH" });
const trades = [open, evaluated, pending];
const ids = (list: { id: string }[]) => list.map((t) => t.id);

describe("journal filter", () => {
  it.each([
    ["bbri", "ALL", false, ["a"]],
    ["", "ALL", false, ["a", "b", "c"]],
    ["BREAK", "ALL", false, ["b"]],
    [" bbri", "ALL", false, []],
    ["", "OPEN", false, ["a"]],
    ["", "CLOSED", false, ["b", "c"]],
    ["", "CLOSED", true, ["c"]],
    ["", "ALL", true, ["c"]],
  ] as const)("search %j, status %s, pending only %s -> %j", (search, status, pendingOnly, expected) => {
    expect(ids(filterJournalTrades(trades, search, status, pendingOnly))).toEqual(expected);
  });
});

describe("report filter", () => {
  it.each([
    [{ code: "bb" }, ["a", "b"]],
    [{ dateTo: "2024-05-31" }, ["a"]],
    [{ dateFrom: "2024-06-01", dateTo: "2024-06-01" }, ["b"]],
    [{ status: "CLOSED" as const }, ["b", "c"]],
    [{ style: "swing" }, ["a"]],
    [{ strategy: "break" }, ["b"]],
    [{ emotion: "FOMO" }, ["a"]],
    [{ desStatus: "SYARIAH" as const }, ["c"]],
    [{}, ["a", "b", "c"]],
  ])("%j keeps %j", (fields, expected) => {
    expect(ids(filterReportTrades(trades, { ...DEFAULT_REPORT_FILTER, ...fields }))).toEqual(expected);
  });
});
