// The user's own rules that apply to the trade being recorded.
import type { PersonalRule } from "../../logic/types";

export function RuleReminder({ rules }: { rules: readonly PersonalRule[] }) {
  if (rules.length === 0) return null;
  return (
    <div className="trade-rule-reminder">
      <b>My Rules yang berlaku</b>
      {rules.map((rule) => (
        <div key={rule.id}>
          <span>{rule.scopeLabel}</span>
          <span>
            <strong>{rule.title}</strong> · {rule.description}
          </span>
        </div>
      ))}
    </div>
  );
}
