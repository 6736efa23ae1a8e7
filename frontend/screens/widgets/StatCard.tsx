// A figure with its label; a button when it leads somewhere.
import type { ReactNode } from "react";
import type { Tone } from "../../logic/emotions";
import { HelpHint } from "./HelpHint";

interface StatCardProps {
  label: string;
  value: ReactNode;
  tone?: Tone | "";
  help?: string;
  onClick?: () => void;
}

export function StatCard({ label, value, tone = "", help, onClick }: StatCardProps) {
  const content = (
    <>
      <strong>{value}</strong>
      <div className="stat-label-row">
        <span>{label}</span>
        {help !== undefined && <HelpHint text={help} />}
      </div>
    </>
  );
  const toneClass = tone === "" ? "" : ` ${tone}`;
  if (onClick === undefined) return <div className={`stat-card${toneClass}`}>{content}</div>;
  return (
    <button type="button" className={`stat-card clickable${toneClass}`} onClick={onClick}>
      {content}
    </button>
  );
}
